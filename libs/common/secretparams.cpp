/*
 * Replaces the content of secret params in an XML text with asterisks by copying it token by token
 * from a reader to a writer. While depth is above 0, tokens are dropped rather than copied. Text
 * that does not parse is hidden whole if it mentions a secret key.
 */
#include "secretparams.h"

#include "settings.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace SecretParams {

namespace {

// Of fixed length, so the mask does not show how long the value was.
const char Asterisks[] = "********";

bool namesSecretKey(const QString& text)
{
    for (const QString& key : Settings::secretKeys()) {
        if (text.contains(key, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

QString masked(const QString& params, bool* changed)
{
    if (changed)
        *changed = false;
    if (params.isEmpty())
        return params;
    QXmlStreamReader in(params);
    QString out;
    QXmlStreamWriter writer(&out);
    bool any = false;
    int depth = 0;          // inside a secret param: its element depth
    bool content = false;   // the secret param holds something
    while (!in.atEnd()) {
        in.readNext();
        if (in.hasError())
            break;
        // For a param holding "a<b/>c", depth goes 1, 2, 1, 0; at 0 one mask is written, then the
        // end tag. An empty param stays empty.
        if (depth > 0) {
            if (in.isStartElement()) {
                ++depth;
                content = true;
            } else if (in.isEndElement() && --depth == 0) {
                if (content) {
                    writer.writeCharacters(QLatin1String(Asterisks));
                    any = true;
                }
                writer.writeCurrentToken(in);
            } else if (!in.isEndElement()) {
                content = true;
            }
            continue;
        }
        // A document without a declaration gets none.
        if (!in.isStartDocument() || !in.documentVersion().isEmpty())
            writer.writeCurrentToken(in);
        if (in.isStartElement() && in.name() == QLatin1String("param")
            && Settings::isSecretKey(in.attributes().value(QLatin1String("name")).toString())) {
            depth = 1;
            content = false;
        }
    }
    if (in.hasError()) {
        // The name may stand anywhere in broken XML, so a plain text search decides.
        if (!namesSecretKey(params))
            return params;
        if (changed)
            *changed = true;
        return QLatin1String(Asterisks);
    }
    if (changed)
        *changed = any;
    // With nothing masked the caller gets the original text, not the writer's rewritten form.
    return any ? out : params;
}

} // namespace SecretParams
