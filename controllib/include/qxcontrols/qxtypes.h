#pragma once

#include "qxcontrols/qxcontrols_export.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace QxControls {
Q_NAMESPACE_EXPORT(QXCONTROLS_EXPORT)

// Input kinds of QxText (AcceptType).
enum class CharacterType : int
{
    All = 0,
    Numbers = 1,
    Letters = 2,
    Telno = 3,
};
Q_ENUM_NS(CharacterType)

// Case conversion of typed keys (ConvertCase).
enum class CaseType : int
{
    All = 0,
    UpperCase = 1,
    LowerCase = 2,
};
Q_ENUM_NS(CaseType)

// Designer writes an enumeration value as "QxControls::Numbers", and uic copies that text into
// the generated code: these names let such a form compile. All stands for either kind's All.
inline constexpr CharacterType Numbers = CharacterType::Numbers;
inline constexpr CharacterType Letters = CharacterType::Letters;
inline constexpr CharacterType Telno = CharacterType::Telno;
inline constexpr CaseType UpperCase = CaseType::UpperCase;
inline constexpr CaseType LowerCase = CaseType::LowerCase;
struct AllOfEither
{
    constexpr operator CharacterType() const { return CharacterType::All; }
    constexpr operator CaseType() const { return CaseType::All; }
};
inline constexpr AllOfEither All{};

// The host's store of a control's design-time values, one entry per property in the order
// written. A value equal to its default is not written; a missing key reads as the default.
class QXCONTROLS_EXPORT PropertyBag
{
public:
    PropertyBag();
    ~PropertyBag();
    PropertyBag(const PropertyBag &other);
    PropertyBag &operator=(const PropertyBag &other);

    void WriteProperty(const QString &name, const QVariant &value, const QVariant &defaultValue = QVariant());
    QVariant ReadProperty(const QString &name, const QVariant &defaultValue = QVariant()) const;
    bool contains(const QString &name) const;
    QStringList keys() const;
    // Puts a value without the default test.
    void set(const QString &name, const QVariant &value);
    void clear();

private:
    friend struct BagAccess; // the library's controls, which keep their values in the bag
    struct Data;
    std::unique_ptr<Data> m_d;
};

} // namespace QxControls
