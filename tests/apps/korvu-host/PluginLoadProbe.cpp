// Loads the plug-in library the way a host does and unloads it, nothing else: a child of the
// tests, run without a display. Exits 0 when both went through, 2 when the library would not
// load (with the loader's message).

#include <dlfcn.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s LIBRARY\n", argv[0]);
        return 2;
    }
    void* plugin = ::dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (plugin == nullptr) {
        std::fprintf(stderr, "%s\n", ::dlerror());
        return 2;
    }
    return ::dlclose(plugin) == 0 ? 0 : 2;
}
