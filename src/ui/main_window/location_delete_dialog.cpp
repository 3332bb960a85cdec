// The dialog that deletes every file of a location chosen from the list of locations.
#include "ui/main_window/location_delete_dialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>

#include "core/data/data_model.h"
#include "core/data/text_ids.h"
#include "core/main_window/location_list.h"
#include "platform/qt/window_language.h"

namespace avistrel::ui {

LocationDeleteDialog::LocationDeleteDialog(DataModel& model, core::Prompter& prompter, QComboBox* locations,
                                           QWidget* parent)
    : QDialog(parent), model_(model), prompter_(prompter), locations_(locations) {
    setObjectName("Dialog");
    setAttribute(Qt::WA_DeleteOnClose);
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    List1 = new QListWidget(this);
    List1->setObjectName("List1");
    // A location goes with Delete, after its own question: the other button only closes the window.
    CloseButton = new QPushButton(this);
    CloseButton->setObjectName("CloseButton");
    Delete = new QPushButton(this);
    Delete->setObjectName("Delete");
    static const std::vector<core::Caption> captions = {
        {"Label1", kTextChooseLocationToDelete}, {"CloseButton", kTextClose}, {"Delete", kTextDelete}};
    platform::followLanguage(*this, model_).captions(captions).title(kTextTitleDeleteLocation).apply();

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(CloseButton);
    buttons->addStretch(1);
    buttons->addWidget(Delete);
    auto* body = new QHBoxLayout;
    body->addWidget(List1, 1);
    body->addLayout(buttons);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(Label1);
    outer->addLayout(body, 1);

    // The entries keep the main list's positions; its last item is not a location.
    for (int i = 0; i + 1 < locations_->count(); ++i) List1->addItem(locations_->itemText(i));
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(Delete, &QPushButton::clicked, this, &LocationDeleteDialog::Delete_Click);
    // Delete waits for a location chosen in the list.
    Delete->setEnabled(false);
    connect(List1, &QListWidget::currentRowChanged, this, [this](int row) { Delete->setEnabled(row >= 0); });
}

void LocationDeleteDialog::Delete_Click() {
    const int k = List1->currentRow();
    if (k < 0) return;
    const std::string name = List1->item(k)->text().toStdString();
    const auto gone = core::deleteLocation(model_, prompter_, name);
    if (!gone || gone->deleted.empty()) return;
    // The location leaves the lists with its calibration file, which is what lists it.
    const std::string plain = core::locationFilesName(std::filesystem::path(model_.LocationFolder), name);
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::path(model_.LocationFolder) / (plain + ".clb"), ec)) return;
    delete List1->takeItem(k);
    // The main list may have been built anew since the dialog opened: its entry is found by name.
    const int listed =
        locations_->findText(QString::fromStdString(name), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (listed >= 0 && listed < locations_->count() - 1) locations_->removeItem(listed);
    List1->setCurrentRow(-1);
}

}  // namespace avistrel::ui
