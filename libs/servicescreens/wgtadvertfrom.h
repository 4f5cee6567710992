#pragma once

#include "servicescreenslayout.h"

#include <interface/abstractwgtadvertform.h>

namespace Ui {
class WgtAdvertFrom17;
class WgtAdvertFrom15;
}

// The full-screen advert: one web view whose pages see the kiosk's object
// as "Obj".
class WgtAdvertFrom : public AbstractWgtAdvertForm
{
    Q_OBJECT
public:
    explicit WgtAdvertFrom(QWidget* parent = nullptr);
    ~WgtAdvertFrom() override;

    void setWebViewHtml(QString url) override;
    // Reaches a page at its next load.
    void setJavaScriptObject(QObject* object) override;

public slots:
    void populateJavaScriptWindowObject();
    void updateTranslation();

private:
    SERVICESCREENS_LAYOUT_FORM(WgtAdvertFrom)* ui;
};
