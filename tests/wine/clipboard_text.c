/* Writes the Windows clipboard's text, in UTF-8 and otherwise byte for byte,
 * to standard output: what a Windows editor would paste, before Wine's bridge
 * to X11 turns CR LF into LF. Exits 1 when the clipboard holds no text. */
#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <stdlib.h>
#include <windows.h>

int main(void) {
    if (!OpenClipboard(NULL))
        return 1;
    int status = 1;
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    const wchar_t* text = data ? GlobalLock(data) : NULL;
    if (text) {
        const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, NULL, 0, NULL, NULL);
        char* utf8 = size > 0 ? malloc((size_t)size) : NULL;
        if (utf8 && WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, size, NULL, NULL) == size) {
            _setmode(_fileno(stdout), _O_BINARY);
            fwrite(utf8, 1, (size_t)size - 1, stdout);
            status = 0;
        }
        free(utf8);
        GlobalUnlock(data);
    }
    CloseClipboard();
    return status;
}
