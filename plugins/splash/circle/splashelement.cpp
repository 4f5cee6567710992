/*
 * Maps a settings word to an element type through a lowercase table, writing *type only on a match
 * so a caller's default survives.
 */
#include "splashelement.h"

bool SplashElement::typeFromWord(const QString& word, ElementType* type)
{
    static const struct { const char* word; ElementType type; } words[] = {
        {"advert", Advert}, {"provider", Provider}, {"group", Group}, {"text", Text}, {"button", Button}};
    const QString lower = word.toLower();
    for (const auto& w : words) {
        if (lower == QLatin1String(w.word)) {
            *type = w.type;
            return true;
        }
    }
    return false;
}
