#pragma once
// The app's product name, version text and package name (settings of the build).
#include <string>

namespace platform {

class AppInfo {
public:
    static constexpr const char* kDefaultProductName = "NeuroTrain";
    static constexpr const char* kDefaultVersion = "0.1.0";
    static constexpr const char* kDefaultPackageName = "com.Tervalon.NeuroTrain";

    static std::string ProductName();
    static std::string Version();
    static std::string PackageName();

    static void SetProductName(std::string name);
    static void SetVersion(std::string version);
    static void SetPackageName(std::string name);
    // Back to the defaults above.
    static void Reset();
};

}  // namespace platform
