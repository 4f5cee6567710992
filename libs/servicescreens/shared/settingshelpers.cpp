#include "settingshelpers.h"

#include <common/settings.h>
#include <gatecore/gatewayconstants.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QSettings>

namespace SettingsHelpers {

QString defaultGateUrl()
{
    return QStringLiteral("https://%1").arg(QLatin1String(GatewayConstants::GatewayHost));
}

QString loadGateUrls(QListWidget* list)
{
    QSettings* store = Settings::instance()->getStorage();
    store->sync();
    const int n = store->beginReadArray(QStringLiteral("gateUrls"));
    list->clear();
    QString summary;
    if (n == 0) {
        list->addItem(defaultGateUrl());
        summary = QStringLiteral("1) ") + defaultGateUrl() + QStringLiteral("<br/>");
    }
    for (int i = 0; i < n; ++i) {
        store->setArrayIndex(i);
        const QString url = store->value(QStringLiteral("url")).toString();
        list->addItem(url);
        summary += QString::number(i + 1) + QStringLiteral(") ") + url + QStringLiteral("<br/>");
    }
    store->endArray();
    return summary;
}

void saveGateUrls(const QListWidget* list, bool writeFile)
{
    QSettings* store = Settings::instance()->getStorage();
    store->remove(QStringLiteral("gateUrls"));
    store->beginWriteArray(QStringLiteral("gateUrls"));
    for (int i = 0; i < list->count(); ++i) {
        store->setArrayIndex(i);
        store->setValue(QStringLiteral("url"), list->item(i)->text());
        store->setValue(QStringLiteral("priority"), i);
    }
    store->endArray();
    if (writeFile)
        store->sync();
}

void fillLanguages(QComboBox* list)
{
    list->clear();
    list->addItem(QCoreApplication::translate("SettingsForm", "English"), QStringLiteral("en"));
    list->addItem(QCoreApplication::translate("SettingsForm", "Portuguese"), QStringLiteral("pt"));
    list->addItem(QCoreApplication::translate("SettingsForm", "Russian"), QStringLiteral("ru"));
}

void fillCurrencies(QComboBox* list)
{
    list->clear();
    const QList<QPair<const char*, int>> currencies = {
        {QT_TRANSLATE_NOOP("SettingsForm", "Rubles"), 643}, {QT_TRANSLATE_NOOP("SettingsForm", "Rands"), 710},
        {QT_TRANSLATE_NOOP("SettingsForm", "KZT"), 398},    {QT_TRANSLATE_NOOP("SettingsForm", "USD"), 840},
        {QT_TRANSLATE_NOOP("SettingsForm", "EUR"), 978},    {QT_TRANSLATE_NOOP("SettingsForm", "UAH"), 980},
        {QT_TRANSLATE_NOOP("SettingsForm", "ZMK"), 967},    {QT_TRANSLATE_NOOP("SettingsForm", "MZN"), 943}};
    for (const auto& c : currencies)
        list->addItem(QCoreApplication::translate("SettingsForm", c.first), c.second);
}

void postKeyToFocus(int key, const QString& text)
{
    QWidget* target = QApplication::focusWidget();
    if (!target)
        return;
    QApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text, false, 1));
    QApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text, false, 1));
}

}
