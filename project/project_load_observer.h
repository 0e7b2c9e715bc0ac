#pragma once

#include "model/records.h"
#include "project/project_load_result.h"

#include <QString>

// What a project read reports, step by step, to the windows that show the document (the
// program tree, the canvas boxes, the attribute panel).  The reader calls these on the
// thread that reads, in file order; every callback has a do-nothing default.
class project_load_observer {
public:
    virtual ~project_load_observer() = default;

    // The document is an empty project again: at the start of a read and after a failure.
    virtual void documentCleared() {}
    // A program was added and its own attributes (name, play settings, border) were read;
    // its regions follow.
    virtual void programAdded(program_struct& program) { (void)program; }
    // A region was added to the current program and still holds the name the add gave it.
    // Returning false (no canvas box for it) removes the region again and skips its element.
    virtual bool regionAdded(window_struct& region) {
        (void)region;
        return true;
    }
    // A media item of an image/text or subtitle region was added and its attributes read:
    // the region's box can be drawn again.
    virtual void mediaItemRead(window_struct& region) { (void)region; }
    // A region's element was read whole, with its items, content and border: the region is
    // as the file gives it.
    virtual void regionRead(window_struct& region) { (void)region; }
    // The read is over.  After a read (or a file whose root is not a project) the windows
    // select the screen and then the first program; after the other failures they leave
    // the selection alone.
    virtual void finished(const project_load_result& result) { (void)result; }
};
