// Placeholder translation unit for the Qt platform layer.
namespace avistrel::platform {}
