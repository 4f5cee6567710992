#pragma once

// The layout this copy of the service screens is built for: 17 (1280x1024)
// or 15 (1024x768); the designer forms and their translation contexts carry
// the number in their names.
#ifndef SERVICESCREENS_LAYOUT
#define SERVICESCREENS_LAYOUT 17
#endif

#define SERVICESCREENS_CAT2(a, b) a##b
#define SERVICESCREENS_CAT(a, b) SERVICESCREENS_CAT2(a, b)
// The layout's own form of a screen whatever the skin: the main window and
// the advert view are the same in every skin.
#define SERVICESCREENS_LAYOUT_FORM(name) Ui::SERVICESCREENS_CAT(name, SERVICESCREENS_LAYOUT)
#ifdef SERVICESCREENS_SHOWCASE
// The showcase skin builds the menu and the logs screen on forms of its own
// (showcase/), whose classes and contexts bear the screens' plain names.
#define SERVICESCREENS_FORM(name) Ui::name
#else
// The designer form class of a screen in this layout: Ui::NoWorkForm17 or Ui::NoWorkForm15.
#define SERVICESCREENS_FORM(name) SERVICESCREENS_LAYOUT_FORM(name)
#endif
