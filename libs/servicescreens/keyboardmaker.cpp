/*
 * Keeps the one keyboard maker that the service screens share; a later registration replaces the
 * earlier one.
 */
#include "keyboardmaker.h"

#include <interface/abstractkeyboard.h>

#include <QLayout>

namespace ServiceScreens {

namespace {
// Function-local so that a skin may register from a static initialiser.
KeyboardMaker& maker()
{
    static KeyboardMaker m;
    return m;
}
}

void setKeyboardMaker(KeyboardMaker m)
{
    maker() = std::move(m);
}

AbstractKeyboard* createKeyboard(int type)
{
    return maker() ? maker()(type) : nullptr;
}

AbstractKeyboard* placeKeyboard(int type, QWidget* frame)
{
    AbstractKeyboard* keyboard = createKeyboard(type);
    if (!keyboard)
        return nullptr;
    // The frame must already have a layout. The size is read before that layout can resize the
    // keyboard.
    frame->setFixedSize(keyboard->width(), keyboard->height());
    frame->layout()->addWidget(keyboard);
    return keyboard;
}

}
