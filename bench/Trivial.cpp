// A program that ends at once: its start is what every process-based peer
// pays before its own work, and is taken off their times.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return 0;
}
