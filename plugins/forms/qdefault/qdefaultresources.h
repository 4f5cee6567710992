#pragma once

// The skin's two resource blocks register when the plug-in file loads. The
// main block (images, placeholder logo, keyboard layouts) can be taken off
// and put back; the keyboard designer files stay, so keyboards can always be
// built.
namespace QDefault {
void unregisterMainResources();
void registerMainResources();
}
