#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

// The program tree: the screen, its programs and their regions, in ring order.  It is the
// selection controller: the selected node decides the current program and region, the
// attribute panel's page and the canvas's boxes.  A node's index among its siblings is its
// record's position in its ring; the tree holds no pointers into the document.
class TForm2 : public QWidget {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);

    // 0 screen, 1 program, 2 region; -1 for none.
    static int nodeLevel(const QTreeWidgetItem* node);
    // Position among its siblings (top-level nodes count among the tree's top level).
    static int nodeIndex(const QTreeWidgetItem* node);
    // The picture of a region node by region kind.
    static int regionImage(int kind);

    QTreeWidgetItem* screenNode() const;
    QTreeWidgetItem* selectedNode() const;
    // Selects `node`; the selection handler follows when the selection changes.
    void selectNode(QTreeWidgetItem* node);
    // Selects `node` and runs the selection handler once, whether or not the node was
    // selected already.
    void selectAndShowNode(QTreeWidgetItem* node);
    void setNodeImage(QTreeWidgetItem* node, int picture);

    // What other windows ask of the tree.  Selecting a node runs the selection handler when
    // the selection changes.
    // The level of the selected node: 0 screen, 1 program, 2 region; -1 for none.
    int selectedLevel() const;
    QString selectedNodeText() const;
    void renameSelectedNode(const QString& text);
    void setScreenNodeText(const QString& text);
    void selectScreenNode();
    // Selects the node of the program at `index`; false when there is none.
    bool selectProgramNode(int index);
    // Selects region `index` of the program the selection belongs to (with the screen node
    // selected, of the current program).
    void selectRegionNode(int index);
    // With a region node selected, selects its program's node.
    void selectProgramOfSelectedRegion();
    // The node of a new program, made current after the selected one: directly after the
    // selected program (or the selected region's program), or at `ringIndex` under the
    // screen node while that is selected.  The node is selected.
    void insertProgramNode(const QString& name, int ringIndex);
    // The node of a new region of `kind`, made current after the selected one: the last
    // child of the selected program, or directly after the selected region.  The node is
    // selected.
    void insertRegionNode(const QString& name, int kind);
    // Removes the selected node; the selection moves to its next sibling, else its previous
    // one, else its parent, and the selection handler follows.
    void removeSelectedNode();
    // Selects every program node in turn, beginning after the selected one's program and
    // ending on it (on the first program when the screen node is selected), so that every
    // program is drawn again.
    void reselectEveryProgram();
    // The screen's size changed: the canvas takes the card's size and every program is drawn
    // once at it, ending on the one selected; a screen without programs shows itself again.
    void showEveryProgramAtScreenSize();

    // Clears the tree down to the one screen node "显示屏1".
    void resetToScreenNode();
    // Builds every node again from the document's rings (after a project was read).  A
    // region node shows the name in `regionNodeNames` (one list per program, in ring order)
    // where it has one, else the region's own name.
    void RebuildFromDocument(const QList<QStringList>& regionNodeNames = {});

    void ApplyLanguage();
    void FormCreate();

    QTreeWidget* tv1;
    QMenu* pm1;

public Q_SLOTS:
    void tv1Change();

private:
    void showScreen();
    void showProgram(QTreeWidgetItem* node);
    void showRegion(QTreeWidgetItem* node);
    void removeNode(QTreeWidgetItem* node);
    void markSelected(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    int editMenuSplit() const;
};

extern TForm2* Form2;
