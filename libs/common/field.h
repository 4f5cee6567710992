#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// One choice of a list field: the key is stored, the value is shown.
struct VarValue
{
    VarValue() {}
    VarValue(const QString& k, const QString& v) : key(k), value(v) {}

    bool operator==(const VarValue& o) const { return key == o.key && value == o.value; }

    QString key;
    QString value;
};

// One input field of a provider.
class Field
{
public:
    Field();

    // Turns the catalogue's edit mask ("mask;save literals;blank") into a Qt
    // input mask; flag tells whether the literals belong to the value.
    static void delphiToQtMask(const QString& mask, QString& qtMask, bool& flag);
    // The entered text reduced by the Qt input mask: literals only when
    // saveLiterals, blank characters only when keepBlanks.
    static QString validateMask(const QString& qtMask, const QString& text, bool saveLiterals, bool keepBlanks);

    // The value a shown text stands for: a list field's key for a shown
    // choice, else the text reduced by the field's mask (no mask: the text).
    QString valueFromText(const QString& text) const;
    // Whether the value is acceptable: required, length limits (0 = none),
    // numeric flag (digits only) and the regular expression (whole value).
    bool check(const QString& value) const;

    bool isList() const { return type.compare(QLatin1String("list"), Qt::CaseInsensitive) == 0; }
    // The shown text of a list field's value (the value itself when no choice matches).
    QString textForValue(const QString& value) const;

    bool operator==(const Field& o) const;

    QString name;
    QString caption;
    QString type;
    QString mask;
    QString regexp;
    bool required;
    int minLength;
    int maxLength;
    QString defaultValue;
    bool number;
    int order;
    QList<VarValue> values;
    QString userValue;
    QString soundFileName;
};

class FieldList : public QList<Field>
{
public:
    FieldList() {}
    FieldList(const QList<Field>& other) : QList<Field>(other) {}

    // Names compare without regard to case.
    Field atByName(const QString& name) const;           // an empty field when absent
    int indexOfName(const QString& name) const;          // -1 when absent
    bool containsName(const QString& name) const { return indexOfName(name) >= 0; }
    Field takeByName(const QString& name);                // removes and returns it
    void removeByNames(const QStringList& names);
};

Q_DECLARE_METATYPE(VarValue)
Q_DECLARE_METATYPE(Field)
Q_DECLARE_METATYPE(FieldList)
