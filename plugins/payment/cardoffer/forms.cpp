#include "forms.h"

#include "cardofferscreens.h"

Forms::Forms(QObject* parent)
    : QObject(parent), wgtOffert(nullptr), wgtOffert2(nullptr), wgtEnterData(nullptr), wgtCheckData(nullptr),
      wgtPostPay(nullptr), wgtComplete(nullptr), mainForm(nullptr)
{
}

Forms::~Forms()
{
    clear();
}

void Forms::clear()
{
    // The screens may sit inside the main dialog; each goes once, in this order.
    const QList<QWidget*> all = {wgtOffert, wgtOffert2, wgtEnterData, wgtCheckData, wgtPostPay, wgtComplete};
    for (QWidget* w : all)
        delete w;
    delete mainForm;
    wgtOffert = nullptr;
    wgtOffert2 = nullptr;
    wgtEnterData = nullptr;
    wgtCheckData = nullptr;
    wgtPostPay = nullptr;
    wgtComplete = nullptr;
    mainForm = nullptr;
}

void Forms::init()
{
    wgtOffert = new WgtOffert;
    wgtOffert2 = new WgtOffert2;
    wgtEnterData = new WgtEnterData;
    wgtCheckData = new WgtCheckData;
    wgtPostPay = new WgtPostPay;
    wgtPostPay->setWindowFlags(wgtPostPay->windowFlags() | Qt::FramelessWindowHint);
    wgtComplete = new WgtComplete;
    mainForm = new CardofferMainForm;
    mainForm->setWindowFlags(mainForm->windowFlags() | Qt::FramelessWindowHint);
}

QList<QWidget*> Forms::windows() const
{
    return {mainForm, wgtOffert, wgtOffert2, wgtEnterData, wgtCheckData, wgtPostPay, wgtComplete};
}

void Forms::hideAllWithExcept(QWidget* widget)
{
    for (QWidget* w : windows())
        if (w && w != widget)
            w->hide();
}
