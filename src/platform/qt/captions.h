// A window's caption table applied to its controls by name, with every entry that found no control
// to go to given back, so that a test can tell a table and its window apart.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "core/data/caption_table.h"
#include "core/data/function_ref.h"

class QObject;
class QTabWidget;

namespace avistrel::platform {

// Sets the caption of the control named `control` among root and its children: a menu's title, a
// menu entry's text, a label's text, a button's or check box's text (for a button that wraps its
// caption in an inner label, that label's). False when there is no such control to take it.
bool setCaption(QObject& root, const char* control, const QString& text);

// The same for the control itself: false when it is of no kind that takes a caption.
bool setCaptionOf(QObject& control, const QString& text);

// Applies the table with the texts that text(number) gives: captions, tool tips, text boxes' texts
// and the captions of tabs's tabs. Gives back the entries that found no control, as
// "control (text n)".
std::vector<std::string> applyCaptions(QObject& root, QTabWidget* tabs,
                                       const std::vector<core::Caption>& table,
                                       FunctionRef<QString(int)> text);

// The same for captions that read the same in every language.
std::vector<std::string> applyCaptions(QObject& root, const std::vector<core::FixedCaption>& table);

}  // namespace avistrel::platform
