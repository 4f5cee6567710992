#pragma once

#include <QDomElement>
#include <QObject>
#include <QSharedPointer>
#include <QString>

// One operator of airtime.xml: the dial-up data of a mobile network.
struct MobileOperator {
    int id = 0;
    QString name;
    QString description;
    QString apn;
    QString phone;
    QString user;
    QString password;
    QString balance;
};

// Finds an operator in airtime.xml by the network code or the name the
// modem reports. Each lookup reads the file anew; nothing is logged.
class MobileOperatorXmlReader : public QObject
{
    Q_OBJECT
public:
    explicit MobileOperatorXmlReader(const QString& path, QObject* parent = nullptr);

    // True when the file parsed and its root is "operators".
    bool load();
    QSharedPointer<MobileOperator> findById(int id);
    // The name compared ignoring case, as Unicode.
    QSharedPointer<MobileOperator> findByName(const QString& name);

private:
    template <typename Match>
    QSharedPointer<MobileOperator> find(Match match);

    QString m_path;
    QDomElement m_root;
};
