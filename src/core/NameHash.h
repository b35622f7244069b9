// The animation system's hash of every parameter, trigger and state name the players drive, computed once when
// the global state is created so the players set parameters by hash every frame.
#pragma once

#include <vector>

namespace Halvex::Cricket::Engine {

class NameHash {
public:
    NameHash();

    int WD;
    int NB;
    int B1;
    int B2;
    int DC;
    int NO;
    int NBW;
    int Spin;
    int Run;
    int Bye;
    int Reset;
    int RONB;
    int MOTION;  // "Motion"
    int MOVE;    // "Move"
    int Speed;   // "speed"
    int Throw;
    int Slide;
    int HandAction;
    int Head;
    int Foot;
    int STANCE;  // "stance"
    int CID;     // "CId"
    int TH;
    int TP;  // "TakePos"
    int Injury;
    int IA;
    int ONEBNC;
    int WG1;
    int WG2;
    int SG1;
    int SG2;
    int FootWork;

    std::vector<int> ShotHas;  // "0" .. "69": the stroke trigger of shot id n is entry n
    std::vector<int> AS;       // "A1" .. "A3"
    std::vector<int> OS;       // "O1" .. "O3"
    std::vector<int> SS;       // "S1" .. "S3"
    std::vector<int> CS;       // "C0" .. "C6"
    std::vector<int> DS;       // "D0" .. "D5"
    std::vector<int> FS;       // "F1" .. "F5"
    std::vector<int> GS;       // "G1" .. "G5"
    std::vector<int> ES;       // "E1" .. "E5"
};

}  // namespace Halvex::Cricket::Engine
