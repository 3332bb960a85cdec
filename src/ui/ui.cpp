// Placeholder translation unit for the windows.
namespace avistrel::ui {}
