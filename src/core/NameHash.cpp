/*
 * Fills the table of animator hashes in one pass of the constructor, single names through Hash and
 * numbered families through HashRange. The strings must match the animator's names exactly, case
 * included, since a hash of another spelling is a different number.
 */
#include "core/NameHash.h"

#include <string>

#include "platform/anim/Animator.h"

namespace Halvex::Cricket::Engine {
namespace {

int Hash(const char* name) {
    return platform::Animator::StringToHash(name);
}

// Hashes prefix + n for n from `first` to `last`, in ascending order.
std::vector<int> HashRange(const char* prefix, int first, int last) {
    // Both ends are included, so "A" with 1 to 3 gives the hashes of A1, A2 and A3.
    std::vector<int> hashes;
    hashes.reserve(static_cast<std::size_t>(last - first + 1));
    for (int n = first; n <= last; ++n) hashes.push_back(platform::Animator::StringToHash(prefix + std::to_string(n)));
    return hashes;
}

}  // namespace

// A list whose range starts at 1 is shifted by one: "A1" is AS[0]. Lists starting at 0 keep number
// and index equal, so "C4" is CS[4].
NameHash::NameHash()
    : WD(Hash("WD")),
      NB(Hash("NB")),
      B1(Hash("B1")),
      B2(Hash("B2")),
      DC(Hash("DC")),
      NO(Hash("NO")),
      NBW(Hash("NBW")),
      Spin(Hash("Spin")),
      Run(Hash("Run")),
      Bye(Hash("Bye")),
      Reset(Hash("Reset")),
      RONB(Hash("RONB")),
      MOTION(Hash("Motion")),
      MOVE(Hash("Move")),
      Speed(Hash("speed")),
      Throw(Hash("Throw")),
      Slide(Hash("Slide")),
      HandAction(Hash("HandAction")),
      Head(Hash("Head")),
      Foot(Hash("Foot")),
      STANCE(Hash("stance")),
      CID(Hash("CId")),
      TH(Hash("TH")),
      TP(Hash("TakePos")),
      Injury(Hash("Injury")),
      IA(Hash("IA")),
      ONEBNC(Hash("ONEBNC")),
      WG1(Hash("WG1")),
      WG2(Hash("WG2")),
      SG1(Hash("SG1")),
      SG2(Hash("SG2")),
      FootWork(Hash("FootWork")),
      ShotHas(HashRange("", 0, 69)),
      AS(HashRange("A", 1, 3)),
      OS(HashRange("O", 1, 3)),
      SS(HashRange("S", 1, 3)),
      CS(HashRange("C", 0, 6)),
      DS(HashRange("D", 0, 5)),
      FS(HashRange("F", 1, 5)),
      GS(HashRange("G", 1, 5)),
      ES(HashRange("E", 1, 5)) {}

}  // namespace Halvex::Cricket::Engine
