// The drop areas that turn the program's own drags into changes of a
// situation: a dropped time readout sets the time (with the flow of time
// when the readout carries it), a dropped location readout the viewing
// location (with Alt also the source view's direction and scale), and a
// dropped sky object centres the receiving sky view on it. Each is one
// undo step. A time or location of the receiver's own situation is refused.
//
// While a plug-in asks to pick with the drag, the sky object under the mouse
// is marked as the drag moves; a drop flashes it, makes it the selection and
// hands it to the plug-ins.
//
// The sky window's area also takes files dropped from the shell: a sky
// document is read into the window's document, an options file is applied
// to its situation. With Shift held a file is not opened.
#pragma once

#include "toolbox/TbFiles.h"
#include "toolkit/LDragAndDrop.h"

#include <memory>
#include <string>

class LWindow;
class TCorvanelDoc;
class TScene;
class TSelection;
class TSituation;

// The undo text (string list 11000) of a view centred on a dropped object.
constexpr SInt16 kCentreDropUndoItem = 50;

// What a drop of the program's own would do to a situation.
enum class EDropAction { kNone, kTime, kLocation, kCentre };

// The action the drag's item asks of the receiving situation, and the item
// (the pointer the drag carries): a time or location from another
// situation, or a sky object when there is a sky view to centre.
EDropAction ChooseDropAction(DragReference drag, const TSituation* receiver, Boolean hasReceivingScene,
                             const void*& outItem);

class TSituationDropTarget : public LDragAndDrop {
public:
    TSituationDropTarget(LPane* pane, TSituation* situation);
    ~TSituationDropTarget() override;

    Boolean AcceptsDragItem(DragReference drag, SInt32 item) override;
    void DragEntered(DragReference drag, Boolean mayHighlight) override;
    void DragLeft(DragReference drag) override;
    void DragMovedInside(DragReference drag) override;
    void TakeDropItem(DragReference drag, SInt32 item, UInt32 flavor, const QDRect& where) override;

    void SetReceivingScene(TScene* scene) { fReceivingScene = scene; }
    Boolean HasReceivingScene() const { return fReceivingScene != nullptr; }
    Boolean IsPicking() const { return fPickMode; }
    const TSelection* GetPicked() const { return fPicked.get(); }
    // Slews the receiving view to the object (a copy is kept), selects it
    // and follows it; one undo step.
    void CentreReceivingScene(const TSelection* selection, Boolean pan);

protected:
    virtual Boolean AcceptsDrop(DragReference drag);
    virtual void HandleDrop(DragReference drag);

    // The drops of a time and of a location, for targets that choose
    // differently which drops they take.
    void TakeTime(const void* readoutPane);
    void TakeLocation(const void* locationPass, Boolean copyView);

    TSituation* fSituation;             // not owned
    TScene* fReceivingScene = nullptr;  // not owned

private:
    // The receiving view looks where the source view looks, at its scale.
    void CopyView(const TScene& source);
    // The mouse's point in the receiving view; false off the view's sky.
    Boolean MouseOnReceivingSky(QDPoint& outLocal) const;
    // Whether a plug-in accepts or takes the drag over the receiving view.
    Boolean PluginsWantDrag(DragReference drag);
    // The plug-ins hear of a drop on the receiving view, with the picked
    // object, or without picking the object under the drop point.
    void TellPluginsOfDrop(DragReference drag);
    // The object a pick takes under the mouse: the view's, or over a wide
    // field the constellation there; nil off the sky.
    TSelection* ObjectUnderMouse() const;
    // The mark of a picked object drawn inverted on the view.
    void ShowPickedMark(TSelection* object) const;
    void RemovePickedMark() const;
    // Three flashes that leave the mark removed.
    void FlashPickedMark() const;
    void EndPicking();

    Boolean fPickMode = false;
    std::unique_ptr<TSelection> fPicked;
};

// The drop area of a document's window.
class TDocumentDropTarget : public TSituationDropTarget {
public:
    TDocumentDropTarget(LWindow* window, TCorvanelDoc* document);

protected:
    TCorvanelDoc* fDocument;   // not owned
};

// The sky window's: the situation's drops, and sky document and options
// files from the shell.
class TSkyWindowDropTarget : public TDocumentDropTarget {
public:
    TSkyWindowDropTarget(LWindow* window, TCorvanelDoc* document, TScene* scene);

protected:
    Boolean AcceptsDrop(DragReference drag) override;
    void HandleDrop(DragReference drag) override;

private:
    void OpenOptionsFile(const FileSpec& file);
};

// The kind of a file the sky window takes from the shell, by its name:
// a sky document or an options file; 0 for any other.
OSType DroppedFileKind(const std::string& path);
