// What a window's caption table holds: which text captions which of its controls, by the control's
// name. Each window keeps its table beside its rules; the window applies it and a test checks that
// every entry has its text and finds its control.
#pragma once

namespace avistrel::core {

enum class CaptionTarget {
    Caption,  // a button's, label's, check box's or menu entry's caption
    ToolTip,
    Text,  // a text box's contents
    Tab,   // a tab's caption; control holds the tab index as text
};

// A caption from the language table (text is the language text number).
struct Caption {
    const char* control;
    int text;  // language text number
    CaptionTarget target = CaptionTarget::Caption;
};

// A caption that reads the same in every language.
struct FixedCaption {
    const char* control;
    const char* text;
};

}  // namespace avistrel::core
