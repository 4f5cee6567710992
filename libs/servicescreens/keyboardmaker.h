#pragma once

#include <functional>

class AbstractKeyboard;
class QWidget;

// The service screens take their on-screen keyboard from the skin that
// links them: the skin registers the maker behind its createKeyboard once,
// before the first screen is built.
namespace ServiceScreens {

typedef std::function<AbstractKeyboard*(int type)> KeyboardMaker;

void setKeyboardMaker(KeyboardMaker maker);
// A new keyboard of the type without parent; null while no maker is set.
AbstractKeyboard* createKeyboard(int type);
// Creates the keyboard, fixes the frame to its size and puts it into the
// frame's layout, which owns it from then on. Null when there is no maker.
AbstractKeyboard* placeKeyboard(int type, QWidget* frame);

}
