// Placeholder for the LP layer.
namespace avistrel::platform {}
