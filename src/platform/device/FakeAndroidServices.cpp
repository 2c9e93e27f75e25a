/*
 * Answers each service query from state the test has set, and logs the call in calls_ before
 * returning. A permission request only joins the pending_ queue: nothing is granted and its
 * callback does not run until AnswerNext or AnswerAll takes it out. A grant then lands in
 * granted_, the same set that HasUserAuthorizedPermission reads. CountOf and RequestedPermissions
 * search calls_ by exact method name, so the names logged here must stay in step with those
 * searches.
 */
#include "platform/device/FakeAndroidServices.h"

namespace platform {

bool FakeAndroidServices::HasUserAuthorizedPermission(std::string_view permission) {
    calls_.push_back({"HasUserAuthorizedPermission", std::string(permission)});
    return granted_.find(permission) != granted_.end();
}

void FakeAndroidServices::RequestUserPermission(std::string_view permission,
                                                PermissionCallback done) {
    calls_.push_back({"RequestUserPermission", std::string(permission)});
    pending_.push_back({std::string(permission), std::move(done)});
}

bool FakeAndroidServices::ShouldShowRequestPermissionRationale(std::string_view permission) {
    calls_.push_back({"ShouldShowRequestPermissionRationale", std::string(permission)});
    return rationale_.find(permission) != rationale_.end();
}

int FakeAndroidServices::SdkLevel() {
    calls_.push_back({"SdkLevel", {}});
    return sdkLevel_;
}

void FakeAndroidServices::OpenAppSettings() { calls_.push_back({"OpenAppSettings", {}}); }

std::string FakeAndroidServices::DeviceUniqueIdentifier() {
    calls_.push_back({"DeviceUniqueIdentifier", {}});
    return deviceId_;
}

NetworkReachability FakeAndroidServices::InternetReachability() {
    calls_.push_back({"InternetReachability", {}});
    return reachability_;
}

std::string FakeAndroidServices::PackageName() {
    calls_.push_back({"PackageName", {}});
    return packageName_;
}

void FakeAndroidServices::SetGranted(std::string_view permission, bool granted) {
    if (granted) {
        granted_.insert(std::string(permission));
    } else if (auto it = granted_.find(permission); it != granted_.end()) {
        granted_.erase(it);
    }
}

void FakeAndroidServices::SetAnswer(std::string_view permission, PermissionResult answer) {
    answers_.insert_or_assign(std::string(permission), answer);
}

void FakeAndroidServices::SetRationale(std::string_view permission, bool show) {
    if (show) {
        rationale_.insert(std::string(permission));
    } else if (auto it = rationale_.find(permission); it != rationale_.end()) {
        rationale_.erase(it);
    }
}

// True stands for the local network; any other kind of connection has to be set through
// SetReachability.
void FakeAndroidServices::SetReachable(bool reachable) {
    reachability_ = reachable ? NetworkReachability::ReachableViaLocalAreaNetwork
                              : NetworkReachability::NotReachable;
}

std::vector<std::string> FakeAndroidServices::PendingRequests() const {
    std::vector<std::string> out;
    for (const Pending& p : pending_) out.push_back(p.permission);
    return out;
}

bool FakeAndroidServices::AnswerNext() {
    if (pending_.empty()) return false;
    // The request leaves the queue before its callback runs, because the callback may ask for
    // another permission or answer the next request itself.
    Pending request = std::move(pending_.front());
    pending_.pop_front();
    // The answer is looked up now, not when the request was made, so a SetAnswer made in between
    // still counts.
    auto it = answers_.find(request.permission);
    PermissionResult answer = it == answers_.end() ? PermissionResult::Granted : it->second;
    // Granted before the callback, so a check made inside it already sees the permission. Any
    // other answer leaves an earlier grant in place.
    if (answer == PermissionResult::Granted) granted_.insert(request.permission);
    if (request.done) request.done(answer);
    return true;
}

int FakeAndroidServices::AnswerAll() {
    // The count is fixed up front: with two requests pending, a third made by the first callback
    // stays queued. The AnswerNext test ends the loop early if a callback has emptied the queue.
    std::size_t count = pending_.size();
    int answered = 0;
    for (std::size_t i = 0; i < count && AnswerNext(); ++i) ++answered;
    return answered;
}

int FakeAndroidServices::CountOf(std::string_view method) const {
    int n = 0;
    for (const Call& call : calls_) n += call.method == method ? 1 : 0;
    return n;
}

std::vector<std::string> FakeAndroidServices::RequestedPermissions() const {
    std::vector<std::string> out;
    for (const Call& call : calls_) {
        if (call.method == "RequestUserPermission") out.push_back(call.argument);
    }
    return out;
}

}  // namespace platform
