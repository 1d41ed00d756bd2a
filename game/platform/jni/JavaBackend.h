// JavaBackend: VornAdSDK's calls made on the app's Java classes through JNI.
#pragma once

#include <string>

#include "game/platform/VornAdSDK.h"

// Each call looks its static method up by class, name and signature at the moment of the call;
// a method that cannot be found is skipped and a query then answers 0.
class JavaBackend : public VornAdSDKBackend {
public:
    static constexpr const char* kSdkClass = "com/zelvora/brimlode/VornAdSDK";
    static constexpr const char* kActivityClass = "com/zelvora/brimlode/MainActivity";

    // The class that declares the method: the activity for the start and analytics reports.
    static const char* classOf(const std::string& method);

    void call(const std::string& method) override;
    void callFloats(const std::string& method, float a, float b, float c) override;
    void callInt(const std::string& method, int value) override;
    int query(const std::string& method) override;
    int queryInts(const std::string& method, int a, int b) override;
};
