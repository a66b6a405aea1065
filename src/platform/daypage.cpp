#include "platform/daypage.h"

namespace kesu::platform {

const char* DayTargetName(DayTarget t) {
  switch (t) {
    case DayTarget::stxtganzhi: return "stxtganzhi";
    case DayTarget::stxtsanyuan: return "stxtsanyuan";
    case DayTarget::stxtchong: return "stxtchong";
    case DayTarget::stxtrishen: return "stxtrishen";
    case DayTarget::stxtrenshen: return "stxtrenshen";
    case DayTarget::stxtjin: return "stxtjin";
    case DayTarget::Memo1: return "Memo1";
    case DayTarget::StxtPengZu: return "StxtPengZu";
    case DayTarget::StxtTaiShen: return "StxtTaiShen";
    case DayTarget::StxtMeng: return "StxtMeng";
    case DayTarget::MeoOther: return "MeoOther";
    case DayTarget::MeoZiWu: return "MeoZiWu";
  }
  return "";
}

}  // namespace kesu::platform
