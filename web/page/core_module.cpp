// The core as a WebAssembly module: web/zpxg_web.h's functions, exported by
// the link, are all it has; the page calls them and nothing runs on its own.
int main() { return 0; }
