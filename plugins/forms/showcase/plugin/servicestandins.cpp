/*
 * Builds a plain settings screen in code: a status line, a keyboard and a Back button stacked in
 * one vertical layout. Keyboard setup, language and translation calls are handed to the keyboard,
 * while the skin and time are only stored. The widgets are children of the form, which deletes
 * them.
 */
#include "servicestandins.h"
#include "keyboard.h"

#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* label(QWidget* parent, const char* name, QLayout* layout)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignCenter);
    layout->addWidget(l);
    return l;
}

// A null layout is allowed: the button is then only a child of parent and the caller must place
// it.
QPushButton* button(QWidget* parent, const char* name, const QString& text, QLayout* layout)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    // A press leaves the keyboard focus where it was.
    b->setFocusPolicy(Qt::NoFocus);
    if (layout)
        layout->addWidget(b);
    return b;
}

Keyboard* addKeyboard(int type, QWidget* parent, QLayout* layout)
{
    auto* k = new Keyboard(type, parent);
    layout->addWidget(k);
    return k;
}


}

// --- settings ----------------------------------------------------------------

SettingsForm::SettingsForm(QWidget* parent) : AbstractSettingsForm(parent)
{
    setObjectName(QStringLiteral("SettingsForm"));
    auto* layout = new QVBoxLayout(this);
    m_state = label(this, "lCheckConnection", layout);
    m_keyboard = addKeyboard(Keyboard::TextSmall, this, layout);
    connect(button(this, "pbBack", tr("Back"), layout), &QPushButton::clicked, this,
            &AbstractSettingsForm::backClicked);
}

void SettingsForm::setKeyboards(QString iniPath, QStringList languages)
{
    m_keyboard->setKeyboards(iniPath, languages);
}

void SettingsForm::setCurrentLang(QString lang)
{
    m_keyboard->setCurrentLang(lang);
}

void SettingsForm::setSettings(QString skin)
{
    currentSkin = skin;
}

// The result goes in front of the text: false with "timeout" shows "Error: timeout".
void SettingsForm::setResultCheckConnection(bool ok, QString text)
{
    m_state->setText((ok ? QStringLiteral("OK: ") : QStringLiteral("Error: ")) + text);
}

// The list is ignored, as this screen has nowhere to show collectors.
void SettingsForm::setCollectorList(QList<Collector>)
{
}

void SettingsForm::updateTime(QDateTime now)
{
    shownDateTime = now;
}

void SettingsForm::updateTranslation()
{
    m_keyboard->updateTranslation();
}
