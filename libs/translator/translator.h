#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

class QTranslator;

// Switches the language of every module of the program. Each module embeds its
// catalogues as resources ":/languages/<module>_<code>.qm"; English, the source
// language, needs none. Plug-ins add their catalogues when they are loaded, so
// updateTranslate() looks again after a load or unload.
class Translator : public QObject
{
    Q_OBJECT
public:
    explicit Translator(QObject* parent = nullptr);
    ~Translator() override;

    // "default" means "en".
    void setLanguage(const QString& code);
    QString language() const { return m_code; }

    // The catalogue files installed now.
    QStringList installedFiles() const;

public slots:
    void updateTranslate();

private:
    struct Catalogue
    {
        QString file;
        QByteArray data;     // QTranslator reads it in place, so it lives here
        QTranslator* translator = nullptr;
    };
    void removeAll();

    QString m_code = QStringLiteral("en");
    QList<Catalogue*> m_installed;
};
