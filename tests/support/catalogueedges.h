#pragma once

// The catalogue's edges that every skin's menus must show: logo files that
// do not decode and names longer than any tile, header or button holds.
// Header only: the screen tests that include it link the rich-text button.

#include <support/largepng.h>
#include <support/markupname.h>

#include <common/group.h>
#include <common/oneprvgrp.h>
#include <common/provider.h>
#include <interface/interfaceconstants.h>
#include <wwwidgets/qwwrichtextbutton.h>

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QTextBlock>
#include <QTextDocument>

inline Group catalogueGroup(int id, const QString& name)
{
    Group g;
    g.id = id;
    g.name = name;
    return g;
}

// Providers and groups 131 to 133, named "Broken <id>", whose logo files
// (provider and group) are the three broken logos, written in the folder.
struct BrokenLogoCatalogue {
    QList<OnePrvGrp> entries;
    QList<Group> groups;
    QList<Provider> providers;
    bool written = true;

    explicit BrokenLogoCatalogue(const QString& logosFolder) : m_folder(logosFolder)
    {
        const QList<LogoFault> faults = {LogoFault::Cut, LogoFault::BadCrc, LogoFault::Svg};
        for (int i = 0; i < faults.size(); ++i) {
            const QString id = QString::number(131 + i);
            for (const QString& file : {id, QStringLiteral("group_") + id}) {
                QFile f(m_folder + file + QStringLiteral(".png"));
                written = written && f.open(QIODevice::WriteOnly) && f.write(brokenLogo(faults.at(i))) > 0;
            }
            OnePrvGrp e;
            e.id = id;
            e.name = QStringLiteral("Broken ") + id;
            entries << e;
            groups << catalogueGroup(id.toInt(), e.name);
            Provider p;
            p.id = id;
            p.name = e.name;
            providers << p;
        }
    }
    ~BrokenLogoCatalogue()
    {
        for (const OnePrvGrp& e : entries) {
            QFile::remove(m_folder + e.id + QStringLiteral(".png"));
            QFile::remove(m_folder + QStringLiteral("group_") + e.id + QStringLiteral(".png"));
        }
    }

private:
    QString m_folder;
};

// A name of 300 characters made of the words.
inline QString longCatalogueName(const QString& words = QStringLiteral("Water and yearly inspection of Ashfordham "))
{
    QString name;
    while (name.size() < 300)
        name += words;
    return name.left(300);
}

// A cut name: a start of the whole one (line breaks aside), ending in the ellipsis.
inline bool endsVisibly(const QString& shown, const QString& whole)
{
    const QString text = QString(shown).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
    return text.endsWith(QChar(0x2026)) && text.size() > 1 && text.size() < whole.size()
           && whole.simplified().startsWith(text.left(text.size() - 1).trimmed());
}

// The words of the button's face lie within the button (its pictures and
// empty rows may not).
inline bool wordsWithinButton(QwwRichTextButton* b)
{
    QTextDocument* doc = b->document();
    qreal bottom = 0;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        if (!block.text().remove(QChar::ObjectReplacementCharacter).trimmed().isEmpty())
            bottom = qMax(bottom, doc->documentLayout()->blockBoundingRect(block).bottom());
    }
    const qreal top = qMax<qreal>(0, (b->height() - doc->size().height()) / 2);
    return bottom > 0 && top + bottom <= b->height() && doc->size().width() <= b->width();
}

// The tile's face shows the placeholder of a provider without a logo, and
// the name.
inline bool drawnWithoutLogo(QwwRichTextButton* tile, const QString& name)
{
    QTextDocument doc;
    doc.setHtml(tile->html());
    return faceImages(tile->html()).filter(QStringLiteral(".png")) == QStringList(QLatin1String(Interface::noPictureLogo))
           && doc.toPlainText().remove(QChar::ObjectReplacementCharacter).simplified() == name;
}
