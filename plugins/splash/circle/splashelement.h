#pragma once

#include <QString>

// One scene item of the attract screen: what it shows and what a press asks of
// the kiosk.
class SplashElement
{
public:
    enum ElementType { Advert = 0, Provider = 1, Group = 2, Text = 3, Button = 4 };

    SplashElement() {}
    SplashElement(ElementType type, const QString& id, const QString& name, const QString& caption)
        : type(type), id(id), name(name), caption(caption) {}

    // The settings file's word ("provider", any case); false for another word.
    static bool typeFromWord(const QString& word, ElementType* type);

    ElementType type = Provider;
    QString id;
    QString name;
    QString value;
    QString caption;
    QString content;
    bool visible = false;
};
