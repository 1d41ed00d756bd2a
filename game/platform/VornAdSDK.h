// VornAdSDK: the game's calls to the app's Java side (ads, rating, ranking, analytics, video).
#pragma once

#include <memory>
#include <string>

// What answers the calls: the Java side on a phone; nothing on the desktop (every query 0).
class VornAdSDKBackend {
public:
    virtual ~VornAdSDKBackend() = default;
    // A void Java method by name with float/int arguments; the queries answer an int.
    virtual void call(const std::string& method) = 0;
    virtual void callFloats(const std::string& method, float a, float b, float c) = 0;
    virtual void callInt(const std::string& method, int value) = 0;
    virtual int query(const std::string& method) = 0;
    virtual int queryInts(const std::string& method, int a, int b) = 0;
};

// Every call is made on the main thread. Without a Java side the void calls do nothing and the
// int queries answer 0: no ads, no video offer, no rating or ranking.
class VornAdSDK {
public:
    static void onShowFullScreen();
    static void onShowGameAd0();
    static void onShowGameAd1();
    // a is divided by the visible width, b and c by the visible height before the call.
    static void onShowNativeAd(float a, float b, float c);
    static void onHideNAtiveAd();
    static int canNativeAd();
    static int canNativeWithNgs();
    static int canIconTui();
    static void onIcon();
    static void onRate();
    static void onRank();
    static void onExit();
    static void RunGameStart(int level);
    static int SetUmeng(int level, int won);
    static void SetLevelValue(int value);
    static int canPlayVideo();
    static void playVideo();

    // Installs what answers (null: nothing answers). Tests install a fake.
    static void setBackend(std::unique_ptr<VornAdSDKBackend> backend);
    static VornAdSDKBackend* getBackend();
    // A Java side answers: the app can rate, rank and ask before it leaves.
    static bool hasJavaSide() { return getBackend() != nullptr; }
};
