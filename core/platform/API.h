#pragma once
// API holds the static helpers used all over the game: number and time texts, parsing that
// yields 0 on failure, byte and text conversions, the per-language text table loader, the
// device and server clocks, thread identity, scene lookup, screen measures, the Base64
// variant, the game's random numbers, the device identifier and the ID auth code. None of
// them raises: a failure gives a neutral value and, where it says something, a log line.
// The bit-exact rules shared with the server live in proto/; these forward to them. The
// operations are class-wide; the manager object exists only as the one the base gives out.
// Use: int n = API::StrToInt("12"); std::string wire = API::EncodeBase64(text, true);
//      int r = API::Random(0, 9);  // both ends included

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/app/Singleton.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"
#include "engine/xml/XmlDocument.h"

namespace game {

class ApiPlatform;

class API : public Singleton<API> {
  public:
    // The manager's object survives scene loads.
    void Awake() override;

    // --- number and time texts ---
    [[nodiscard]] static std::string IntToStr(int itValue, bool blWithComma);
    [[nodiscard]] static std::string Int64ToStr(std::int64_t lnValue, bool blWithComma);
    [[nodiscard]] static std::string FloatToStr(float flValue, bool blWithComma);
    [[nodiscard]] static std::string IntToDayString(int itValue);
    // "mm:ss" within the hour either side of zero, else "h:mm:ss".
    [[nodiscard]] static std::string IntToTimeString(int itValue, bool blOnlyDayTime);
    // "1<day> 2<hour> ..." with the language's unit texts; "0<sec>" for nothing.
    [[nodiscard]] static std::string IntToTimeTextString(int itValue);

    // --- parsing: 0 for empty or malformed text ---
    [[nodiscard]] static int StrToInt(std::string_view stString);
    [[nodiscard]] static std::int64_t StrToInt64(std::string_view stString);
    [[nodiscard]] static std::int64_t StrToLong(std::string_view stString) { return StrToInt64(stString); }
    [[nodiscard]] static float StrToFloat(std::string_view stString);

    // --- bytes and texts ---
    [[nodiscard]] static std::string ByteArrayToHexString(const std::vector<std::uint8_t>& abtBuffer);
    // Pairs of hex digits plus one zero byte. A pair that is not hex (the text comes back from
    // the preference store and may be damaged) gives no bytes and a log line.
    [[nodiscard]] static std::vector<std::uint8_t> HexStringToByteArray(std::string_view stBuffer);
    // ISO-8859-1 bytes, a leading byte-order mark dropped, one zero byte appended.
    [[nodiscard]] static std::vector<std::uint8_t> StringToByteArray(std::string_view stBuffer);
    [[nodiscard]] static std::string ByteArrayToString(const std::vector<std::uint8_t>& abtBuffer);

    template <typename StructureType>
    [[nodiscard]] static std::vector<std::uint8_t> ObjectToByteArray(const StructureType& obObject) {
        static_assert(std::is_trivially_copyable_v<StructureType>);
        std::vector<std::uint8_t> bytes(sizeof(StructureType));
        std::memcpy(bytes.data(), &obObject, sizeof(StructureType));
        return bytes;
    }
    // The structure read from the bytes at the offset; a value-initialised one when too short.
    template <typename StructureType>
    [[nodiscard]] static StructureType ByteArrayToObject(const std::vector<std::uint8_t>& abtBuffer,
                                                         int itBufferFrom) {
        static_assert(std::is_trivially_copyable_v<StructureType>);
        StructureType out{};
        if (itBufferFrom < 0 ||
            abtBuffer.size() < static_cast<std::size_t>(itBufferFrom) + sizeof(StructureType))
            return out;
        std::memcpy(&out, abtBuffer.data() + itBufferFrom, sizeof(StructureType));
        return out;
    }
    template <typename StructureType>
    [[nodiscard]] static std::int64_t GetStructureCheckSum(const StructureType& obObject,
                                                           int itCalculateSize) {
        return CheckSum(ObjectToByteArray(obObject), itCalculateSize);
    }
    // Values here own their contents, so a copy is already deep.
    template <typename T>
    [[nodiscard]] static T DeepClone(const T& obj) {
        return obj;
    }

    [[nodiscard]] static std::string OrganizeStringbySpecifiedLength(std::string_view stOriginal,
                                                                     int itSpecifiedLength,
                                                                     bool blCheckEastern, bool blAddEllipsis);
    [[nodiscard]] static int GetStringLength(std::string_view stOriginal, bool blCheckEastern);
    [[nodiscard]] static std::string EucKrToUTF8(std::string_view stBuffer);
    [[nodiscard]] static std::string RemoveEmojiString(std::string_view stBuffer);
    [[nodiscard]] static std::string GetURLFileName(std::string_view stURL);

    // --- text tables: "XML/{name}_{language}", English as the fallback; none when missing ---
    [[nodiscard]] static std::unique_ptr<engine::XmlDocument> LoadXML(std::string_view stXmlName);

    // --- clocks: milliseconds since the Unix epoch (UTC) by the device clock ---
    [[nodiscard]] static std::int64_t GetStaticTime();
    [[nodiscard]] static std::int64_t GetServerTime() { return GetStaticTime() + ServerTimeDiff(); }
    static void SetServerTimeDiff(std::int64_t lnTimeDiff);
    [[nodiscard]] static std::int64_t ServerTimeDiff();
    [[nodiscard]] static int GetStaticMinTime();
    // Whole days since 1970-01-01 by the local wall clock: it turns at local midnight.
    [[nodiscard]] static int GetDayCount();
    [[nodiscard]] static std::int64_t GetUniqueIndex();

    // --- threads ---
    [[nodiscard]] static int GetThreadID();
    [[nodiscard]] static bool IsMainThread();
    static void CheckMainThread() {}

    // --- scene lookup, inactive objects included ---
    template <typename ObjectType>
    [[nodiscard]] static ObjectType* GetFirstObjectsInScene() {
        return engine::World::Main().FindObjectOfType<ObjectType>(true);
    }
    template <typename ObjectType>
    [[nodiscard]] static std::vector<ObjectType*> GetAllObjectsInScene() {
        return engine::World::Main().FindObjectsOfType<ObjectType>(true);
    }
    [[nodiscard]] static engine::GameObject* GetFirstNamedObjectInScene(std::string_view stObjectName);

    // --- screen ---
    [[nodiscard]] static float GetScreenResolutionRatio();
    [[nodiscard]] static int GetScreenResolutionHeight();
    [[nodiscard]] static float GetSafeAreaY();
    static void SetScreenHeightOffset(float flOffset);
    [[nodiscard]] static float GetScreenHeightOffset();

    // --- files ---
    // Appends the line to "<data folder>/<name>.txt".
    static void WriteLog(std::string_view stFileName, std::string_view stLog);
    // No ini-profile functions exist on this platform: the default and nothing written.
    [[nodiscard]] static std::string GetIniValue(std::string_view stSection, std::string_view stKey,
                                                 std::string_view stPath);
    static void SetIniValue(std::string_view stSection, std::string_view stKey, std::string_view stValue,
                            std::string_view stPath);
    static void Alert(std::string_view /*stMessage*/) {}

    // --- encoding, random numbers, identity ---
    [[nodiscard]] static std::uint32_t MWCRandom(int itKey, int itSeed, std::uint32_t uitMinimum,
                                                 std::uint32_t uitMaximum);
    // Both ends included; a maximum below the minimum counts as the minimum.
    [[nodiscard]] static int Random(int itMinimum, int itMaximum);
    [[nodiscard]] static std::int64_t RandomInt64();
    [[nodiscard]] static std::string EncodeBase64(std::string_view stBuffer, bool blTwist);
    [[nodiscard]] static std::string DecodeBase64(std::string_view stBuffer, bool blTwist);
    [[nodiscard]] static std::string GetUniqueIdentifier();
    [[nodiscard]] static std::string GetIDAuthCode(std::string_view stID);

    // --- seams and test support ---
    static void SetPlatform(const ApiPlatform* platform);
    [[nodiscard]] static const ApiPlatform& Platform();
    // Forgets the first-use state (thread id, random counter from the device clock, server
    // offset, unique counter, height offset), as at the start of a run.
    static void ResetForTests();
    [[nodiscard]] static int DefaultRandomSeed();
    // Starts Random's draws from `seed` instead of the clock, so a replayed run repeats.
    static void SeedRandom(std::uint32_t seed);

  private:
    [[nodiscard]] static std::int64_t CheckSum(const std::vector<std::uint8_t>& bytes, int itCalculateSize);
};

}  // namespace game
