/*
 * Stateless helpers that an entry screen calls for its step caption, entry line, number pad and
 * help panel. setText relies on the mask that setLimits has put on the line, so a screen sets the
 * limits first and the text after them.
 */
#include "entryline.h"
#include "keyboard.h"

#include <interface/abstractwgtpaymentnumber.h>

#include <QLineEdit>

namespace {
// One row of the help panel: the spacers on both sides fix its height.
QString infoRow(int height, const QString& content)
{
    // The image is 0 wide, so it takes no room across, while its height holds the row open: a row
    // of 90 stays that high even when the logo is empty.
    const QString spacer = QStringLiteral("<td><img src=\"..\" height=\"%1\" width=\"0\"/></td>").arg(height);
    return QStringLiteral("<tr>") + spacer + QStringLiteral("<td align=\"center\" valign=\"middle\">") + content
           + QStringLiteral("</td>") + spacer + QStringLiteral("</tr>");
}
}

namespace EntryLine {

QString stepText(const QString& step, const QString& of, int number, int count)
{
    if (count <= 0)
        return QString();
    // Nothing is put between the pieces, so they bring their own spaces: "Step ", " of ", 2 and 3
    // give "Step 2 of 3".
    return step + QString::number(number) + of + QString::number(count);
}

void setLimits(QLineEdit* line, const QString& mask, int maxLength)
{
    // The mask goes first: replacing a mask with an empty one resets the length to Qt's default of
    // 32767, which would undo a limit set before it.
    line->setInputMask(mask);
    line->setMaxLength(maxLength > 0 ? maxLength : 32767);
}

void setText(QLineEdit* line, const QString& text)
{
    line->setText(text);
    if (text.isEmpty()) {
        line->setCursorPosition(0);
        return;
    }
    const QString mask = line->inputMask();
    if (mask.isEmpty())
        return;
    // A Qt input mask ends with its blank character.
    const QString shown = line->displayText();
    // With the mask "999;_" the text "12" shows as "12_", so the cursor goes to 2; "123" leaves no
    // blank and the cursor goes to the end, 3.
    const int blank = shown.indexOf(mask.right(1), 0, Qt::CaseSensitive);
    line->setCursorPosition(blank >= 0 ? blank : shown.size());
}

int numberPadType(int paymentKeyboardType)
{
    // The two enums are matched name by name, so neither depends on the other's numeric values.
    switch (paymentKeyboardType) {
    case PaymentKeyboardDotSlash:
        return Keyboard::NumberDotSlash;
    case PaymentKeyboardClearCancel:
        return Keyboard::NumberClearCancel;
    case PaymentKeyboardWideZero:
        return Keyboard::NumberWideZero;
    default:
        return -1;
    }
}

QString textInfo(const QString& name, const QString& logoPath, const QString& text)
{
    const QString logo = logoPath.isEmpty() ? QString()
                                            : QStringLiteral("<img src=\"%1\">").arg(logoPath.toHtmlEscaped());
    // The name goes in unescaped because it is HTML already. The help text is escaped before its
    // line breaks become tags; the other way round the tags themselves would be shown as text.
    QString rows = infoRow(90, logo) + infoRow(70, name);
    // Help text files are plain text: shown as written, line breaks kept.
    if (!text.isEmpty())
        rows += infoRow(70, text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")));
    return QStringLiteral("<center style=\"color: #727272; font-size: 18pt; font-family: Arial; font-weight:bold\">"
                          "<table>")
           + rows + QStringLiteral("</table></center>");
}

}
