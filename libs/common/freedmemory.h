#pragma once

// Hands the heap's free pages back to the system. Many small blocks freed at
// once (a big table emptied) stay with the allocator otherwise, and the
// program keeps their memory after it no longer needs it.
void returnFreedMemory();
