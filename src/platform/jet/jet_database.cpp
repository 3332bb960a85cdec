// Placeholder for the Jet reader.
namespace avistrel::platform {}
