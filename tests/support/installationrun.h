#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// What a test of a whole installation does with its programs: runs one to
// its end, reads the logs they write.
namespace InstallationRun {

// Runs the program to its end (60 s at most) in the environment: its exit
// code, -1 when it did not end normally; its standard output into output.
int run(const QString& path, const QStringList& arguments, const QProcessEnvironment& env,
        QByteArray* output = nullptr);

// Every day's files of a log folder, in the order of their names: a run
// may pass midnight.
QString logs(const QString& folder, const QString& glob);

// A program folder of its own made of the build tree's files: hard links, so
// that nothing is copied and a file an update replaces (renamed over) leaves
// the build tree's file as it is. The build's forUpdate folder stays out,
// and so do the folders of leftOut (relative to from, as "plugins").
bool mirror(const QString& from, const QString& to, const QStringList& leftOut = {});

// A display number no X server holds; -1 when none is free.
int freeDisplay();

// The kiosk user's session as startx makes it: xinit runs the start script
// with sh on a new Xvfb (1280x1024, no window manager) of a free display,
// which goes into env as DISPLAY and into display. False when no server came up.
bool startSession(QProcess& session, QProcessEnvironment& env, const QString& script, QString* display);

// The start script of a bare kiosk as the README of the source tree
// (TARVIK_SOURCE_DIR) gives it: the first block indented as code after the
// mention of ~/.xinitrc. Empty when there is none.
QString readmeStartScript();

// The first block indented as code by indent blanks after the first line of
// the README of the source tree that contains mention, its indent taken
// off. Empty when there is none.
QString readmeBlock(const QString& mention, int indent);

} // namespace InstallationRun
