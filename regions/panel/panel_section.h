#pragma once

// One section of the attribute panel: a page of its page control, the position panel or a
// border editor.  A section owns its controls, fills them in its loader, writes a user's
// change into the current records in its handlers and takes its captions from the language
// file.  It reaches the panel for what all sections share: the loading mark and the
// region drawing.

#include "model/records.h"

#include <QWidget>

class PanelCaptions;
class TForm3;

class PanelSection : public QWidget {
    Q_OBJECT
public:
    PanelSection(TForm3& panel, const QString& name, QWidget* parent);

    // Sets the section's captions from the open language file.
    virtual void applyLanguage(const PanelCaptions& captions);

protected:
    TForm3& panel() const { return FPanel; }
    // True while the panel holds the loading mark: change handlers then write nothing.
    bool loading() const;
    void drawRegion(window_struct* region);
    // Draws the current region, when there is one.
    void drawCurrentRegion();

private:
    TForm3& FPanel;
};
