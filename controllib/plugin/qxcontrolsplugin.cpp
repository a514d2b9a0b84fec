/*
 * Registers the library's six controls with Designer's widget box. The plugin constructor
 * describes each control once and derives from that description its class name, header path, DOM
 * XML and toolbox icon. It wraps each description in a QxWidgetEntry that the plugin owns. Each
 * entry's factory creates the control and sets its design flag, which is true only after Designer
 * has called initialize on that entry. The DOM XML carries the design geometry, the property
 * editor tooltips and the data strings that Designer saves untranslated.
 */
#include "qxcontrolsplugin.h"

#include "designmode.h"
#include "qxcontrols/qxcombo.h"
#include "qxcontrols/qxdat1.h"
#include "qxcontrols/qxdate.h"
#include "qxcontrols/qxdateadv.h"
#include "qxcontrols/qxterm.h"
#include "qxcontrols/qxtext.h"

#include <QPainter>
#include <QPixmap>
#include <initializer_list>
#include <utility>

// Keeps every value as given; the factory is moved in, and the plugin passed as parent owns the
// entry.
QxWidgetEntry::QxWidgetEntry(const QString &className, const QString &includeFile, const QString &domXml,
                             const QString &description, const QIcon &icon, Factory factory, QObject *parent)
    : QObject(parent), m_className(className), m_includeFile(includeFile), m_domXml(domXml),
      m_description(description), m_icon(icon), m_factory(std::move(factory))
{
}

// Only Designer calls this, so every control it creates afterwards is marked as being designed. A
// form loader never calls it, so its controls keep run mode. The core argument is not used.
void QxWidgetEntry::initialize(QDesignerFormEditorInterface *)
{
    m_initialized = true;
    m_designMode = true;
}

namespace {

// One property editor tooltip; the entries pass string literals, so the pointers stay valid.
struct Tip
{
    const char *property;
    const char *text;
};

// The widget box entry: the design size in pixels, the help texts as property tooltips, and
// the data strings (a date, an amount, a code), which are no texts to translate: Designer saves
// them with notr, so uic sets them with the others in setupUi() and retranslateUi() never writes
// them over what the user typed.
QString domXmlFor(const QString &className, const QString &objectName, QSize size,
                  std::initializer_list<Tip> tips, std::initializer_list<const char *> dataStrings)
{
    // The first arg call fills both %1 placeholders, in the widget and in the class element, and
    // also %2. The two later calls fill %3 and %4. For example, QxText at {81, 22} gives a rect 81
    // wide and 22 high.
    QString xml = QStringLiteral("<ui language=\"c++\">\n <widget class=\"%1\" name=\"%2\">\n"
                                 "  <property name=\"geometry\"><rect><x>0</x><y>0</y>"
                                 "<width>%3</width><height>%4</height></rect></property>\n </widget>\n"
                                 " <customwidgets>\n  <customwidget>\n   <class>%1</class>\n"
                                 "   <extends>QWidget</extends>\n")
                      .arg(className, objectName)
                      .arg(size.width())
                      .arg(size.height());
    // Designer's elements that carry the property editor's tooltips and the kinds of strings.
    const QString element = QStringLiteral("propertyspec") + QStringLiteral("ifications");
    // Each data string gets its own element, marked single-line and not for translation.
    const QString stringElement = QStringLiteral("stringpropertyspec") + QStringLiteral("ification");
    xml += QStringLiteral("   <%1>\n").arg(element);
    // The help text is HTML-escaped so that any markup characters in it cannot break the XML. The
    // property name is inserted unchanged.
    for (const Tip &tip : tips)
        xml += QStringLiteral("    <tooltip name=\"%1\">%2</tooltip>\n")
                   .arg(QLatin1String(tip.property), QString::fromUtf8(tip.text).toHtmlEscaped());
    for (const char *name : dataStrings)
        xml += QStringLiteral("    <%1 name=\"%2\" notr=\"true\" type=\"singleline\"/>\n")
                   .arg(stringElement, QLatin1String(name));
    // The specification block is closed even when both lists are empty, as they are for QxTerm's
    // tips.
    xml += QStringLiteral("   </%1>\n").arg(element);
    xml += QStringLiteral("  </customwidget>\n </customwidgets>\n</ui>\n");
    return xml;
}

// A 16 by 15 toolbox picture: a white field with a coloured band and the control's mark.
QIcon toolboxIcon(const QColor &band, const QString &mark)
{
    // Pixel layout: the outline drawn by drawRect(0, 0, 15, 14) covers the pixmap's edge. The band
    // fills rows 1 to 4 inside it, and the mark is centred in rows 5 to 13 below the band.
    QPixmap pixmap(16, 15);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setPen(QColor(64, 64, 64));
    painter.drawRect(0, 0, 15, 14);
    painter.fillRect(1, 1, 14, 4, band);
    QFont font = painter.font();
    font.setPixelSize(8);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(1, 5, 14, 9), Qt::AlignCenter, mark);
    return QIcon(pixmap);
}

// A factory per control class. The design flag is set after the constructor has run, so the
// constructor itself does not see it.
template <class Control> QxWidgetEntry::Factory factoryFor()
{
    return [](QWidget *parent, bool designMode) -> QWidget * {
        auto *control = new Control(parent);
        QxControls::Internal::setDesignMode(control, designMode);
        return control;
    };
}

// Help texts shared by several entries below.
constexpr const char *FocusEffectTip = "포커스를 가졌을때 효과를 낼지 여부";
constexpr const char *FocusEffectParamTip = "포커스 효과의 인수";
constexpr const char *DateAutoTabTip = "엔터등을 친경우 포커스를 이동 할 지를 설정";
constexpr const char *FontTip = "Font 속성";

} // namespace

QxControlsPlugin::QxControlsPlugin(QObject *parent) : QObject(parent)
{
    // One control's description, consumed by add.
    struct Entry
    {
        const char *name;
        const char *object;
        // Example: 81 px stands for 1215 twips.
        QSize size; // the design size (twips / 15)
        std::initializer_list<Tip> tips;
        std::initializer_list<const char *> dataStrings;
        const char *description; // the widget box's tooltip
        QIcon icon;
        QxWidgetEntry::Factory factory;
    };
    // For example, the name "QxText" gives the class "QxControls::QxText" and the header
    // "qxcontrols/qxtext.h"; the header name is the lower-cased class name. Each entry is a child
    // of the plugin and is deleted with it.
    const auto add = [this](const Entry &e) {
        const QString className = QStringLiteral("QxControls::") + QLatin1String(e.name);
        const QString include =
            QStringLiteral("qxcontrols/") + QString::fromLatin1(e.name).toLower() + QStringLiteral(".h");
        m_widgets.append(new QxWidgetEntry(
            className, include, domXmlFor(className, QLatin1String(e.object), e.size, e.tips, e.dataStrings),
            QString::fromUtf8(e.description), e.icon, e.factory, this));
    };
    // In the order of the class table.
    add({"QxCombo",
         "qxCombo",
         {101, 21},
         {{"AutoTab", "엔터키등에 의해 자동으로 포커스를 넘길지 여부"},
          {"FocusEffect", FocusEffectTip},
          {"FocusEffectParam", FocusEffectParamTip}},
         {"Text", "Text2"},
         "코드 콤보: 항목마다 숨은 코드를 함께 두는 선택 목록",
         toolboxIcon(QColor(0, 128, 192), QStringLiteral("▼")),
         factoryFor<QxControls::QxCombo>()});
    // QxDat1 and QxDate share a green band, told apart by their marks.
    add({"QxDat1",
         "qxDat1",
         {81, 22},
         {{"FocusEffect", FocusEffectTip}, {"FocusEffectParam", FocusEffectParamTip}, {"Font", FontTip}},
         {"Text"},
         "날짜 입력 상자 (YYYY-MM-DD), 달력 단추 없음",
         toolboxIcon(QColor(0, 160, 0), QStringLiteral("1")),
         factoryFor<QxControls::QxDat1>()});
    // QxTerm has no property tooltips; its two date strings are still kept out of translation.
    add({"QxTerm",
         "qxTerm",
         {264, 26},
         {},
         {"Text2", "Text1"},
         "기간 입력: 시작일과 종료일, 기간 간편설정 단추",
         toolboxIcon(QColor(128, 0, 128), QStringLiteral("~")),
         factoryFor<QxControls::QxTerm>()});
    // PasswordChar is listed with the data strings, so its value is never retranslated.
    add({"QxText",
         "qxText",
         {81, 22},
         {{"AutoTab", "키동작에 의해 자동으로 포커스를 옮길지 여부를 설정"},
          {"FocusEffect", "포커스를 가졌을때 효과를 발생할지 여부"},
          {"FocusEffectParam", "포커스 효과시 적용 인수"},
          {"TopMagin", "상하여백(텍스트 세로가운데정렬 용도)"}},
         {"Text", "PasswordChar"},
         "형식 입력 상자: 입력 종류, 천 단위 구분, 대소문자 변환, 바이트 길이 제한",
         toolboxIcon(QColor(96, 96, 96), QStringLiteral("ab")),
         factoryFor<QxControls::QxText>()});
    // Only QxDate offers an AllowEmpty tooltip; QxDateAdv never allows an empty date.
    add({"QxDate",
         "qxDate",
         {100, 22},
         {{"AutoTab", DateAutoTabTip},
          {"AllowEmpty", "공백값을 허용할지를 설정"},
          {"FocusEffect", FocusEffectTip},
          {"FocusEffectParam", FocusEffectParamTip}},
         {"Text"},
         "날짜 입력 상자 (YYYY-MM-DD)와 달력 단추",
         toolboxIcon(QColor(0, 160, 0), QStringLiteral("D")),
         factoryFor<QxControls::QxDate>()});
    add({"QxDateAdv",
         "qxDateAdv",
         {121, 26},
         {{"AutoTab", DateAutoTabTip},
          {"FocusEffect", FocusEffectTip},
          {"FocusEffectParam", FocusEffectParamTip},
          {"Font", FontTip}},
         {"Text"},
         "날짜 입력 상자와 하루씩 옮기는 단추, 달력 단추",
         toolboxIcon(QColor(200, 0, 0), QStringLiteral("±")),
         factoryFor<QxControls::QxDateAdv>()});
}
