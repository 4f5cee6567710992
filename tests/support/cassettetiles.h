#pragma once

// The encashment screen's cassette list as a collector sees it: each tile
// and each group header is a name and a sum, the sum beside the name where
// the pair's room has the width for both, under it otherwise; the list
// scrolls in the column "scrollCassetteGroupList".

#include <QStringList>

class QWidget;

namespace CassetteTiles {

// The shown pairs whose sum lies under the name though both fit side by side
// in the pair's room, or beside it though they do not.
QStringList misplacedSums(QWidget* window);

// How many shown pairs put the sum under the name.
int sumsUnderNames(QWidget* window);

// The tiles of those titles that do not lie whole in the list's view as it
// is scrolled now (or that the list does not show).
QStringList outOfView(QWidget* window, const QStringList& titles);

}
