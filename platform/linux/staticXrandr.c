/* FLTK 1.3 opens libXrandr.so.2 at run time (for the screens' sizes and their changes).
 * In a program that carries its own Xlib from the archives, that shared library brings
 * the shared Xlib and xcb in beside it: about 900 KiB more resident memory at every
 * start, and the program's display handed to another copy of Xlib. Linked with
 * --wrap=dlopen and --wrap=dlsym (cmake/fltk.cmake), the toolkit gets the functions of
 * the libXrandr archive linked in instead; every other library opens as it would. */
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <stddef.h>
#include <string.h>

void* __real_dlopen(const char* file, int mode);
void* __real_dlsym(void* handle, const char* name);
void* __wrap_dlopen(const char* file, int mode);
void* __wrap_dlsym(void* handle, const char* name);

static char linkedXrandr; /* its address is the handle of the library linked in */

void* __wrap_dlopen(const char* file, int mode)
{
    if (file && (strcmp(file, "libXrandr.so.2") == 0 || strcmp(file, "libXrandr.so") == 0))
        return &linkedXrandr;
    return __real_dlopen(file, mode);
}

void* __wrap_dlsym(void* handle, const char* name)
{
    /* What FLTK 1.3 looks up in it. */
    static const struct {
        const char* name;
        void* function;
    } functions[] = {
        {"XRRQueryExtension", (void*)XRRQueryExtension},
        {"XRRSelectInput", (void*)XRRSelectInput},
        {"XRRUpdateConfiguration", (void*)XRRUpdateConfiguration},
        {"XRRSizes", (void*)XRRSizes},
    };
    if (handle != &linkedXrandr)
        return __real_dlsym(handle, name);
    for (size_t i = 0; i < sizeof functions / sizeof functions[0]; ++i)
        if (strcmp(functions[i].name, name) == 0)
            return functions[i].function;
    return NULL;
}
