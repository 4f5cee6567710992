#pragma once

class QLockFile;

// Lock files of programs that must run once.
namespace LockFiles {

// Takes the lock at once, as QLockFile::tryLock(0) does (a lock of an owner
// that has ended is stale), and also takes over a file that names no owner:
// an owner killed between making the file and writing itself into it leaves
// one, and with no age limit on staleness it would keep every later start
// out for ever. A live owner names itself at once and holds the file's
// native lock, which the take-over respects, so a file still nameless a
// moment later is a dead one's; so is a named file whose native lock is
// free, whatever process its pid names now. False when another owner holds
// the lock.
bool tryLock(QLockFile& lock);

} // namespace LockFiles
