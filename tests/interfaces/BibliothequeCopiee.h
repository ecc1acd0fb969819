#pragma once

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <string>

// A copy of a built interface library loaded under a name of its own, so that each test starts
// from a fresh load of the library and its state; the copy is removed afterwards.
class BibliothequeCopiee {
public:
    explicit BibliothequeCopiee(const std::string& chemin) {
        static int numero = 0;
        copie_ = std::filesystem::temp_directory_path() /
                 ("pelavorine-" + std::to_string(::getpid()) + "-" + std::to_string(++numero) +
                  "-" + std::filesystem::path(chemin).filename().string());
        std::filesystem::copy_file(chemin, copie_,
                                   std::filesystem::copy_options::overwrite_existing);
        poignee_ = dlopen(copie_.c_str(), RTLD_NOW | RTLD_LOCAL);
    }
    ~BibliothequeCopiee() {
        if (poignee_) dlclose(poignee_);
        std::error_code ignore;
        std::filesystem::remove(copie_, ignore);
    }
    BibliothequeCopiee(const BibliothequeCopiee&) = delete;
    BibliothequeCopiee& operator=(const BibliothequeCopiee&) = delete;

    bool Chargee() const { return poignee_ != nullptr; }
    void* Symbole(const char* nom) const { return poignee_ ? dlsym(poignee_, nom) : nullptr; }
    template <typename F> F* Fonction(const char* nom) const {
        return reinterpret_cast<F*>(Symbole(nom));
    }

private:
    std::filesystem::path copie_;
    void* poignee_ = nullptr;
};
