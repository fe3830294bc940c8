#include "state/Singleton_Cls.h"

Singleton_Cls* Singleton_Cls::instance = nullptr;

Singleton_Cls::Singleton_Cls() { instance = this; }

Singleton_Cls* Singleton_Cls::Instance() {
    if (instance == nullptr) {
        // Lives until the process ends, as every scene may still reach it.
        static Singleton_Cls the_one;
        instance = &the_one;
    }
    return instance;
}

void Singleton_Cls::reset_for_tests() {
    Singleton_Cls* s = Instance();
    s->Sound_Mode = 0;
    s->quality_Integer = 0;
}
