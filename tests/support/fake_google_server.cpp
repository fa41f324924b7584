// A fake Google on 127.0.0.1 to try the program's Drive sign-in and sync by hand: it prints its address, then
// serves until stopped. Build the program with WN_DRIVE_CLIENT_ID set and WN_GOOGLE_AUTH_URL,
// WN_GOOGLE_TOKEN_URL and WN_GOOGLE_API_URL pointing at the printed addresses.
#include "fake_google.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    FakeGoogle google;
    std::printf("auth  %s\ntoken %s\napi   %s\n", qPrintable(google.authUrl().toString()),
                qPrintable(google.tokenUrl().toString()), qPrintable(google.apiUrl().toString()));
    std::fflush(stdout);
    return app.exec();
}
