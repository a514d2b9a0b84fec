#pragma once

#include "focusreasonfilter.h"
#include "qxcontrol.h"
#include "textrules.h"

#include <QColor>
#include <QLineEdit>
#include <QString>

#include <functional>

class PropertyBag;
class QxTextBox;
class QKeyEvent;
class QInputMethodEvent;
class QFocusEvent;

// The formatted one-line entry field: an inner box (txtBox) with an input kind that filters
// keys and tidies the text on leaving, live thousands grouping, case conversion, a length
// limit in CP949 bytes, a focus colour, focus moves by Enter/Up/Down and a self-drawn border.
// Enabled and Font are QWidget's own (setEnabled, setFont). A host that builds the control in
// code gives it its design values through UserControl_ReadProperties, as a form's load does:
// that is where an empty Numbers box shows "0". A Numbers box is right-aligned by its kind,
// whether a bag loads it or the host sets AcceptType before the box is first shown.
class QxText : public QxControl
{
    Q_OBJECT
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(int ConvertCase READ ConvertCase WRITE setConvertCase)
    Q_PROPERTY(int AcceptType READ AcceptType WRITE setAcceptType)
    Q_PROPERTY(bool ShowSeparate READ ShowSeparate WRITE setShowSeparate)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE setMaxLength)
    Q_PROPERTY(bool Locked READ Locked WRITE setLocked)
    Q_PROPERTY(bool bChanged READ bChanged)
    Q_PROPERTY(int IMEMode READ IMEMode WRITE setIMEMode)
    Q_PROPERTY(int DecPlace READ DecPlace WRITE setDecPlace)
    Q_PROPERTY(QString PasswordChar READ PasswordChar WRITE setPasswordChar)
    Q_PROPERTY(bool AutoTab READ AutoTab WRITE setAutoTab)
    Q_PROPERTY(int Appearance READ Appearance WRITE setAppearance)
    Q_PROPERTY(bool FocusEffect READ FocusEffect WRITE setFocusEffect)
    Q_PROPERTY(quint32 FocusEffectParam READ FocusEffectParam WRITE setFocusEffectParam)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(int BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(int TopMagin READ TopMagin WRITE setTopMagin)
    Q_PROPERTY(int SelStart READ SelStart WRITE setSelStart)
    Q_PROPERTY(int EdgeWidth READ EdgeWidth WRITE setEdgeWidth)
    Q_PROPERTY(quint32 EdgeColor READ EdgeColor WRITE setEdgeColor)
    Q_PROPERTY(bool EdgeFocus READ EdgeFocus WRITE setEdgeFocus)
    Q_PROPERTY(quint32 EdgeFocusColor READ EdgeFocusColor WRITE setEdgeFocusColor)

public:
    // Design size in twips.
    static constexpr int DesignWidth = 1215;
    static constexpr int DesignHeight = 330;
    // The most decimals a grouped number can show: with a sign, a digit and the point they
    // still fit the box's 32767 characters. A larger DecPlace is taken as this.
    static constexpr int MaxDecPlace = 32767 - 3;
    // The widest lines: their focused width, one more, is still a 16-bit width. Wider or
    // narrower than none is taken as this or as none.
    static constexpr int MaxEdgeWidth = 32767 - 1;
    // Error numbers of a refused bChanged write.
    static constexpr int ErrSetNotPermitted = 387; // design mode
    static constexpr int ErrSetNotSupportedAtRuntime = 382;

    // rules: where the generations differ; TextRules::Older for the control library's box.
    explicit QxText(QWidget *parent = nullptr, const TextRules::Options &rules = TextRules::Current);
    ~QxText() override;

    void UserControl_Resize();
    void UserControl_InitProperties();
    void UserControl_ReadProperties(const PropertyBag &bag);
    void UserControl_WriteProperties(PropertyBag &bag) const;

    quintptr hWnd() const;

    // What holds the box, a line of text in its font, inside the lines and the margins.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    quint32 ForeColor() const { return m_foreColor; }
    void setForeColor(quint32 color);

    QString Text() const;
    void setText(const QString &text);

    int ConvertCase() const { return m_convertCase; }
    void setConvertCase(int value);
    void setConvertCase(CaseType value) { setConvertCase(static_cast<int>(value)); }

    int AcceptType() const { return m_acceptType; }
    void setAcceptType(int value);
    void setAcceptType(CharacterType value) { setAcceptType(static_cast<int>(value)); }

    bool ShowSeparate() const { return m_showSeparate; }
    void setShowSeparate(bool on);

    int MaxLength() const { return m_maxLength; }
    void setMaxLength(int value);

    bool Locked() const;
    void setLocked(bool on);

    bool bChanged() const { return m_changed; }
    // Never takes effect: returns the error number (387 in design mode, else 382).
    int setbChanged(bool value);

    int IMEMode() const { return m_imeMode; }
    void setIMEMode(int mode);

    int DecPlace() const { return m_decPlace; }
    void setDecPlace(int value);

    QString PasswordChar() const { return m_passwordChar; }
    void setPasswordChar(const QString &ch);

    // The time that sTime stands for, "HH:MM"; "" when it is none (leaving the box says so).
    QString FormatTime(const QString &sTime);

    bool AutoTab() const { return m_autoTab; }
    void setAutoTab(bool on);

    int Appearance() const { return m_appearance; }
    void setAppearance(int value);

    bool FocusEffect() const { return m_focusEffect; }
    void setFocusEffect(bool on);

    quint32 FocusEffectParam() const { return m_focusEffectParam; }
    void setFocusEffectParam(quint32 color);

    quint32 BackColor() const { return m_backColor; }
    void setBackColor(quint32 color);

    int BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int value);

    int TopMagin() const { return m_topMagin; }
    void setTopMagin(int twips);

    int SelStart() const;
    void setSelStart(int pos);
    // Selects the whole text as the focus coming in does, the next click into the box
    // included: for a host that refused what the box holds and keeps the focus there, so that
    // what the user types next replaces it.
    void selectAsOnFocus();
    // Aligns the box by its kind: a number on the right, any other text on the left. A loaded
    // property bag does it, and so does an AcceptType write before the box is first shown.
    void alignToKind();

    int EdgeWidth() const { return m_edgeWidth; }
    void setEdgeWidth(int px);

    quint32 EdgeColor() const;
    void setEdgeColor(quint32 color);

    bool EdgeFocus() const { return m_edgeFocus; }
    void setEdgeFocus(bool on);

    quint32 EdgeFocusColor() const;
    void setEdgeFocusColor(quint32 color);

    // The inner box, for hosts that need it (focus order, tests).
    QLineEdit *txtBox() const;
    // The border lines as drawn now: width in pixels (0 when hidden) and colour.
    int lineWidth() const { return m_linesVisible ? m_lineWidth : 0; }
    QColor lineColor() const { return m_lineColor; }

signals:
    void KeyPress(int &KeyAscii);
    void KeyUp(int &KeyCode, int &Shift);
    void KeyDown(int &KeyCode, int &Shift);
    void Change();
    void Click();
    void DblClick();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    friend class QxTextBox;

    // Handlers of the inner box's events; true when the event is consumed.
    bool boxKeyPress(QKeyEvent *event);
    void boxKeyRelease(QKeyEvent *event);
    bool boxInputMethod(QInputMethodEvent *event);
    void boxFocusIn(QFocusEvent *event);
    void boxFocusOut(QFocusEvent *event);
    // Runs move, the key's own handling that moves the focus, and then what leaving the box
    // still has to do; gives move's answer.
    bool boxMoveByKey(const std::function<bool()> &move);
    bool leavingShowsBox() const;
    void finishLeaving();
    void finishLeavingAtPress();
    void boxClicked();
    void boxDoubleClicked();
    void boxPaste(const QString &clipboardText);
    void pasteDecimalNumber(const QString &text);
    bool pastedNumberFits(const QString &number) const;
    bool keepsTypedDigits(const QString &typed, int typedCaret) const;
    bool fitsWhole(const QString &prospective) const;
    void onBoxTextChanged();

    // One typed character through the host's KeyPress, the filter and the case conversion.
    // Returns the character to insert, 0 for none.
    int filterChar(int keyAscii, bool *enterTaken);
    bool passesKind(int keyAscii) const { return TextRules::passesKind(kind(), keyAscii); }
    int convertCase(int keyAscii) const;
    bool isNumbersKind() const;
    // The input kind the rules act on: a value this generation does not have acts as All.
    CharacterType kind() const;
    // The border lines are drawn: a flat box without a border of its own, in this generation.
    bool linesInUse() const { return m_rules.borderLines && m_borderStyle == 0 && m_appearance == 0; }
    bool grouping() const;
    // A grouped number shown with decimals, which the box fills in itself.
    bool decimalsShown() const;
    QString liveFormatted(const QString &text, int caret, int *newCaret) const;
    QString countedText(const QString &text) const;
    QString cutToLimit(const QString &text) const;
    bool fitsTypedLimit(const QString &prospective) const;
    bool fitsBox(const QString &prospective) const;
    // The box's text without its selection; *insertAt is where typed or pasted text goes in.
    QString keptText(int *insertAt) const;
    QString prospectiveText(const QString &insert) const;
    void cutToBytesSilently();
    void showTimeMessage(const QString &attempted);
    void showLengthMessage(int length);
    void setBoxText(const QString &text);
    void applyBackground(quint32 color);
    void applyEdgeRule();
    void setLines(int width, quint32 color);
    // Lays the box out again after a setting that also changes the control's size hints.
    void relayout();
    QSize sizeAround(const QSize &box) const;

    const TextRules::Options m_rules;
    QxTextBox *m_box = nullptr;
    FocusReasonFilter m_focusFilter;

    quint32 m_foreColor = 0x80000008u;
    quint32 m_backColor = 0x00FFFFFFu;
    int m_convertCase = 0;
    int m_acceptType = 0;
    bool m_showSeparate = false;
    int m_maxLength = 0;
    bool m_changed = false;
    int m_imeMode = 0;
    int m_imeMemory = 0;
    int m_decPlace = 0;
    QString m_passwordChar;
    bool m_autoTab = true;
    int m_appearance = 1;
    bool m_focusEffect = false;
    quint32 m_focusEffectParam = 12640511u;
    int m_borderStyle = 1;
    int m_topMagin = 0;
    int m_edgeWidth = 1;
    double m_edgeColor = 16777215.0;
    bool m_edgeFocus = false;
    double m_edgeFocusColor = 16777215.0;

    int m_lineWidth = 1;
    QColor m_lineColor = Qt::white;
    bool m_linesVisible = true;
    QColor m_ownBackground = Qt::white;

    bool m_selfUpdate = false; // the control's own rewrite of the text, not a change
    int m_rewriteDepth = 0;    // rewrites under way (handled as changes where the rules say so)
    bool m_loading = false;
    bool m_afterDoubleClick = false;
    // A Tab is moving the focus; a box that leaving shows waits until the move (or, for a
    // click, the focus change of the press) is over, as Qt's focus change cannot outlive the
    // window going while the box is open.
    bool m_movingByKey = false;
    bool m_leavingDue = false;
};
