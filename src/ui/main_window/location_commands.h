// The main window's location commands: the location list and the loading of a chosen location,
// the calibration and restriction files opened from any folder, the file listing, and the copy and
// deletion of a location.
#pragma once

#include <QObject>
#include <memory>
#include <string>

#include "core/data/data_model.h"

namespace avistrel::ui {

class MainWindow;

class LocationCommands : public QObject {
    Q_OBJECT

  public:
    explicit LocationCommands(MainWindow& window);

    // Rebuilds the location list from the location folder; the last item opens a calibration file
    // from another folder. The text typed or shown in the list stays.
    void AddList1();
    // The list shows name: its item when it has one, else the text alone. Nothing is chosen.
    void showListed(const QString& name);
    // The user picked the list item (also when it is the one shown).
    void List1_Click();
    // Opens the location the list shows as List1_Click does, without asking about the session's
    // unsaved work: the location was just made from it by a save of the program's own. True when
    // the program is now on it; a refused location leaves the one in force, and the user is told why.
    bool openMade();
    // Opens the location just saved under name as a choice of it from the list opens it: the model
    // and the window are then what its files give. A refused opening leaves the location in force
    // as the save made it, shown by name.
    bool openSaved(const QString& name);
    // The location in force as the list names it: the one whose files the model was read from or
    // last saved to; empty before any (a name typed for a new location is none).
    QString inForce() const;
    // A location of another folder, chosen by its calibration file; true when it was opened.
    bool Open1_Click();
    void OpenRestrict_Click();
    void ShowFiles_Click();
    void CopyComplex_Click();
    void Deletefile_Click();
    // The program has started and read its own files, and no location is read yet: every location
    // chosen from now on is read into this model, with the program's settings as they are then.
    void keepStartedModel();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void List1_LostFocus();
    // The list's choice opened; askFirst: the session's unsaved work is asked about first. True when
    // the location chosen was opened.
    bool chooseListed(bool askFirst);
    // Loads the location the list shows; a location refused leaves the one in force, and the list
    // and Text1 show it again (shownBefore: what Text1 held before the choice). justSaved: the
    // location was just saved from the model in force, and takes its own restrictions unasked.
    bool loadListed(bool reload, const QString& shownBefore, bool justSaved = false);
    bool isOpenOtherItem(const QString& text) const;
    // Before the location chosen replaces the one in force: its unsaved work asked about as closing
    // asks. False on Cancel (or a save that did not go through): the list shows the location in
    // force. Otherwise the list shows chosen again.
    bool mayLeave(const QString& chosen);
    // What the list shows again after a choice was refused: the location in force, or no name.
    QString listedInForce(const QString& shownBefore) const;

    MainWindow& w_;
    bool busy_ = false;  // a load is under way: the list's own signals are not a new choice
    std::unique_ptr<const DataModel> started_;  // the model as the program started, before any location
};

}  // namespace avistrel::ui
