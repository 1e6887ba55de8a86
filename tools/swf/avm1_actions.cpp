#include "swf/avm1_actions.h"

#include <cstdint>
#include <stdexcept>

#include "swf/bit_writer.h"
#include "swf/swf_container.h"

namespace saver::swf {

namespace {

constexpr uint8_t kActionStop = 0x07;
constexpr uint8_t kActionPop = 0x17;
constexpr uint8_t kActionGetVariable = 0x1c;
constexpr uint8_t kActionTrace = 0x26;
constexpr uint8_t kActionGetMember = 0x4e;
constexpr uint8_t kActionCallMethod = 0x52;
constexpr uint8_t kActionGetUrl = 0x83;
constexpr uint8_t kActionPush = 0x96;
constexpr uint8_t kActionJump = 0x99;

// An action with a body: code, length, body.
std::string LongAction(uint8_t code, const std::string& body) {
  if (body.size() > 0xffff) throw std::invalid_argument("an action's data is over 64 KB");
  BitWriter out;
  out.U8(code);
  out.U16(static_cast<uint16_t>(body.size()));
  out.Bytes(body);
  return out.Data();
}

std::string PushString(const std::string& text) {
  BitWriter body;
  body.U8(0);  // a string
  body.Text(text);
  return LongAction(kActionPush, body.Data());
}

std::string PushInteger(int32_t value) {
  BitWriter body;
  body.U8(7);  // a 32-bit integer
  body.U32(static_cast<uint32_t>(value));
  return LongAction(kActionPush, body.Data());
}

std::string Action(uint8_t code) {
  return std::string(1, static_cast<char>(code));
}

}  // namespace

std::string ExternalInterfaceCall(const std::string& function, const std::string& argument) {
  // Arguments last to first, their count, the object, the method's name.
  return PushString(argument) + PushString(function) + PushInteger(2) + PushString("flash") +
         Action(kActionGetVariable) + PushString("external") + Action(kActionGetMember) +
         PushString("ExternalInterface") + Action(kActionGetMember) + PushString("call") +
         Action(kActionCallMethod) + Action(kActionPop);
}

std::string GetUrl(const std::string& url, const std::string& target) {
  BitWriter body;
  body.Text(url);
  body.Text(target);
  return LongAction(kActionGetUrl, body.Data());
}

std::string Trace(const std::string& text) {
  return PushString(text) + Action(kActionTrace);
}

std::string EndlessLoop() {
  BitWriter body;
  body.U16(static_cast<uint16_t>(-5));  // back over this jump's own five bytes
  return LongAction(kActionJump, body.Data());
}

std::string Stop() {
  return Action(kActionStop);
}

std::string DoAction(const std::string& actions) {
  return Tag(kTagDoAction, actions + std::string(1, '\0'));
}

}  // namespace saver::swf
