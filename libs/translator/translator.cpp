/*
 * Keeps the application's installed translators in step with the chosen language and the
 * catalogues found among the resources. Both a language change and a later rescan end in
 * updateTranslate(), which compares the files wanted with those installed, drops the surplus and
 * loads what is new.
 */
#include "translator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTranslator>

namespace {
const QString kFolder = QStringLiteral(":/languages");
}

Translator::Translator(QObject* parent) : QObject(parent)
{
}

Translator::~Translator()
{
    removeAll();
}

void Translator::setLanguage(const QString& code)
{
    QString c = code.trimmed().toLower();
    if (c == QLatin1String("default"))
        c = QStringLiteral("en");
    // Setting the same code again keeps the installed catalogues and only rescans for added or
    // vanished ones.
    if (c != m_code) {
        removeAll();
        m_code = c;
    }
    updateTranslate();
}

void Translator::removeAll()
{
    for (Catalogue* c : qAsConst(m_installed)) {
        // The translator goes before its Catalogue because it reads the bytes held there.
        QCoreApplication::removeTranslator(c->translator);
        delete c->translator;
        delete c;
    }
    m_installed.clear();
}

QStringList Translator::installedFiles() const
{
    QStringList files;
    for (const Catalogue* c : m_installed)
        files.append(c->file);
    return files;
}

void Translator::updateTranslate()
{
    QStringList wanted;
    // For English or an empty code the wanted list stays empty, so the loop below removes whatever
    // is installed.
    if (m_code != QLatin1String("en") && !m_code.isEmpty()) {
        const QStringList names = QDir(kFolder).entryList({QStringLiteral("*_") + m_code + QStringLiteral(".qm")},
                                                          QDir::Files, QDir::Name);
        for (const QString& n : names)
            wanted.append(kFolder + '/' + n);
    }
    // Catalogues of modules that are gone (an unloaded plug-in) go too.
    for (int i = m_installed.size() - 1; i >= 0; --i) {
        // Walking from the end keeps the remaining indexes valid after removeAt().
        Catalogue* c = m_installed.at(i);
        if (!wanted.contains(c->file)) {
            QCoreApplication::removeTranslator(c->translator);
            delete c->translator;
            delete c;
            m_installed.removeAt(i);
        }
    }
    for (const QString& file : qAsConst(wanted)) {
        if (installedFiles().contains(file))
            continue;
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        auto* c = new Catalogue;
        c->file = file;
        // A copy: a plug-in's resource data vanishes when the plug-in unloads.
        c->data = f.readAll();
        c->translator = new QTranslator;
        if (!c->translator->load(reinterpret_cast<const uchar*>(c->data.constData()), c->data.size())) {
            // A catalogue that fails to load is not recorded, so the next call tries it again.
            delete c->translator;
            delete c;
            continue;
        }
        QCoreApplication::installTranslator(c->translator);
        m_installed.append(c);
    }
}
