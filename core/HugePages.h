#pragma once

// Asks that the whole 2 MB stretches of [begin, end), a fresh buffer about to
// be written front to back, be backed by huge pages. Where page tables are
// shadowed by a hypervisor, every 4 KB page the writer first touches costs an
// exit from the machine, even when another thread has already faulted it in:
// a 60 MB result then waits half a second on 15,000 of them, against a few
// milliseconds for 30 huge pages. A buffer with no whole stretch, and a
// system without huge pages, are left as they are.
void AskHugePages(void* begin, void* end);

class QProcessEnvironment;

// The companions' work passes large texts through buffers of tens of
// megabytes that are not all their own (Qt's text document holds a large
// text in several). A program started with this environment has a C library
// heap that asks for huge pages everywhere: the library reads the setting
// only when a program starts. A setting of the user's own for the heap's
// pages stands.
void AskHugePageHeap(QProcessEnvironment& environment);

// The main program's own whole-page work copies a page through several
// buffers of its size, each fresh: started without the setting, it starts
// itself again at once with it, before anything else runs (the process and
// its arguments stay the same). Where the program cannot be started again,
// or the user chose the heap's pages, it goes on as it is. Returns in the
// program that goes on, with the environment the user had.
void RestartWithHugePageHeap(char** argv);

// In a program so started: takes the setting off the environment again, so
// that the programs it starts run with the heap the user had. Does nothing
// in a program started otherwise.
void TakeHugePageHeapSetting();

// While one lives, a buffer of a megabyte or more that the C library hands
// out has a mapping of its own, which a later growth moves and extends
// instead of copying it into fresh memory: a large document's tables that
// double while a long edit goes in (Qt's fragments, its undo list) then
// stop the window for far less (a 16 to 32 MB table: 40-120 ms copied on a
// loaded machine here, 15-25 moved). After it, the library keeps the limits
// it comes to by itself in a program that has handled large pages (buffers
// up to 32 MB from its heap, reused there). Limits of the user's own stand.
class BuffersGrowInPlace {
public:
    BuffersGrowInPlace();
    ~BuffersGrowInPlace();
    BuffersGrowInPlace(const BuffersGrowInPlace&) = delete;
    BuffersGrowInPlace& operator=(const BuffersGrowInPlace&) = delete;
};
