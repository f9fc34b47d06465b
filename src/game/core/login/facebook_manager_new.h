#pragma once
// A thin static wrapper of the social-network client for the login flow.
#include <functional>
#include <string>

namespace fv {

class FacebookManagerNew {
public:
    static void Init(const std::function<void(bool)>& done);
    static void Logout();
    static void Login(const std::function<void(bool)>& done);
    static std::string GetFacebookUniqueID();
    static void GetUserProfile(const std::function<void(bool success, std::string name, std::string id)>& done);
};

}  // namespace fv
