/*
 * Builds request URLs from one shared setting, DEFINE::COMMAND_ADDRESS. Set stores the base with
 * the command path; Url checks and completes the setting again on each call, so a value put there
 * without Set is treated alike. CommandUrl only forms the file name and goes through Url.
 */
#include "net/comm/CommandAddress.h"

#include "core/define/DEFINE.h"
#include "core/platform/Debug.h"

namespace game {
namespace {

constexpr std::string_view kVersionMark = "{0}";

std::string WithPath(std::string_view address) {
    std::string full(address);
    // An address that already holds the mark counts as complete, so passing through here twice, in
    // Set and then in Url, adds the path once.
    if (full.find(kVersionMark) != std::string::npos) return full;
    if (!full.empty() && full.back() != '/') full.push_back('/');
    full += DEFINE::COMMAND_PATH;
    return full;
}

bool IsLoopbackHost(std::string_view host) {
    if (host == "localhost" || host == "[::1]") return true;
    if (!host.starts_with("127.")) return false;
    for (const char c : host)
        if (c != '.' && (c < '0' || c > '9')) return false;
    return true;
}

}  // namespace

void CommandAddress::Set(std::string_view stBaseAddress) {
    DEFINE::COMMAND_ADDRESS = stBaseAddress.empty() ? std::string() : WithPath(stBaseAddress);
}

bool CommandAddress::IsAcceptable(std::string_view stAddress) {
    if (stAddress.starts_with("https://")) return stAddress.size() > 8;
    constexpr std::string_view kHttp = "http://";
    if (!stAddress.starts_with(kHttp)) return false;
    std::string_view rest = stAddress.substr(kHttp.size());
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const auto at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
    std::string_view host = rest;
    if (host.starts_with('[')) {
        // Without a closing bracket, find gives npos, npos + 1 wraps to 0 and the empty host is
        // refused.
        host = host.substr(0, host.find(']') + 1);
    } else if (const auto colon = host.find(':'); colon != std::string_view::npos) {
        host = host.substr(0, colon);
    }
    return IsLoopbackHost(host);
}

std::string CommandAddress::Url(std::string_view stFileName) {
    const std::string& address = DEFINE::COMMAND_ADDRESS;
    if (address.empty()) {
        Debug::LogError("[에러] 명령 주소가 설정되지 않음 (File : " + std::string(stFileName) + ")");
        return {};
    }
    if (!IsAcceptable(address)) {
        Debug::LogError(
            "[에러] 명령 주소는 https 주소여야 함 (암호화되지 않은 주소는 이 기기에만 허용) (Address : " +
            address + ")");
        return {};
    }
    std::string url = WithPath(address);
    const auto mark = url.find(kVersionMark);
    // Relies on COMMAND_PATH holding the mark; with npos as the position, replace would throw.
    url.replace(mark, kVersionMark.size(), DEFINE::SERVER_VERSION);
    url += stFileName;
    return url;
}

std::string CommandAddress::CommandUrl(endCTOSCommand enCommand) {
    return Url(proto::CommandPathName(enCommand) + std::string(DEFINE::COMMAND_EXT));
}

}  // namespace game
