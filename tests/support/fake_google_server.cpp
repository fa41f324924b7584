// A fake Google on 127.0.0.1 to try the program's Drive sign-in, sync and Open from Drive by hand: it prints
// its addresses, then serves until stopped. Build the program with WN_DRIVE_CLIENT_ID set (a number, a hyphen,
// then anything), WN_DRIVE_PICKER_KEY=picker-key, and WN_GOOGLE_AUTH_URL, WN_GOOGLE_TOKEN_URL,
// WN_GOOGLE_API_URL and WN_GOOGLE_PICKER_URL pointing at the printed addresses.
#include "fake_google.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    FakeGoogle google;
    std::printf("auth   %s\ntoken  %s\napi    %s\npicker %s\n", qPrintable(google.authUrl().toString()),
                qPrintable(google.tokenUrl().toString()), qPrintable(google.apiUrl().toString()),
                qPrintable(google.pickerScriptUrl().toString()));
    std::fflush(stdout);
    return app.exec();
}
