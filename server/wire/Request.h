#pragma once
// Request is one decoded command: which command, its fields in the order they came, the peer
// and the request id of the logs. Its typed getters are strict: a required field that is
// missing, or whose text is not exactly what the client's builders write ("-?[0-9]+" in range,
// "1"/"0"), throws FieldError, which the Dispatcher answers with a refusal, never a silent 0.
// Use: int stage = request.Int("StageIndex"); bool force = request.Bool("ForceOpenByAds");

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "proto/Commands.h"
#include "server/wire/FormDecoder.h"

namespace server {

class FieldError : public std::runtime_error {
  public:
    FieldError(std::string field, const std::string& why)
        : std::runtime_error("field \"" + field + "\" " + why), field_(std::move(field)) {}
    [[nodiscard]] const std::string& Field() const { return field_; }

  private:
    std::string field_;
};

class Request {
  public:
    Request(proto::endCTOSCommand command, std::vector<FormField> fields, std::string peer = {},
            std::string id = {});

    [[nodiscard]] proto::endCTOSCommand Command() const { return command_; }
    [[nodiscard]] const std::vector<FormField>& Fields() const { return fields_; }
    [[nodiscard]] const std::string& Peer() const { return peer_; }
    // The Host header the request came with ("" without one): addresses in replies point there.
    [[nodiscard]] const std::string& Host() const { return host_; }
    void SetHost(std::string host) { host_ = std::move(host); }
    [[nodiscard]] const std::string& Id() const { return id_; }

    [[nodiscard]] bool Has(std::string_view name) const { return Find(name) != nullptr; }
    [[nodiscard]] const std::string* Find(std::string_view name) const;

    [[nodiscard]] const std::string& Text(std::string_view name) const;
    [[nodiscard]] std::string TextOr(std::string_view name, std::string_view fallback) const;
    [[nodiscard]] std::int32_t Int(std::string_view name) const;
    [[nodiscard]] std::int32_t IntIn(std::string_view name, std::int32_t minimum, std::int32_t maximum) const;
    [[nodiscard]] std::int64_t Int64(std::string_view name) const;
    [[nodiscard]] bool Bool(std::string_view name) const;

    // The fields other than "Hash", as one text in order: what a replay compares.
    [[nodiscard]] std::string Fingerprint() const;

    [[nodiscard]] static std::optional<std::int64_t> ParseInteger(std::string_view text);

  private:
    proto::endCTOSCommand command_;
    std::vector<FormField> fields_;
    std::string peer_;
    std::string host_;
    std::string id_;
};

}  // namespace server
