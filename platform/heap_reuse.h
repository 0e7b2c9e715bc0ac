#pragma once

// How this process's allocator treats large blocks.  Compiling draws, decodes and packs
// picture after picture through buffers of a few hundred kilobytes to a few megabytes; left
// to its defaults the allocator hands each freed buffer back to the system and the next
// picture faults the same pages in again, which costs the compile about a quarter of its
// time.  Called once at the start of a program, before the first large allocation.
namespace heap_reuse {

// Keeps freed blocks of up to 32 MB in the heap for the next allocation, and freed memory
// at the top of the heap up to 64 MB, instead of returning them to the system at once.
void keepFreedBlocks();

} // namespace heap_reuse
