// Stepping through a 720p H.264 video (100 frames, a keyframe every 25) against libavcodec used
// directly in the same run. Suivante / DecodageSuivant: one frame forward against decoding the
// next frame; SuivanteRgb / DecodageSuivantRgb: the same with the conversion to RGB32 that the
// view shows. Precedente / DecodageDepuisCle: one frame back over the whole video (with the
// conversion), against seeking to the keyframe at or before the target and decoding up to it
// (without); PrecedenteCacheMinimal: the same steps with the budget of kept frames at nothing,
// so that only two decoded on the way stay (a step back in three decodes from its keyframe).
#include "RapportTemps.h"

#include "generateur/GenerateurVideo.h"
#include "video/LecteurVideo.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace {

constexpr int kImages = 100;

// The video, written once for the whole run.
const QString& Video() {
    static QTemporaryDir dossier;
    static const QString chemin = [] {
        pelavorine::ParametresVideo v;
        v.largeur = 1280;
        v.hauteur = 720;
        v.nbImages = kImages;
        v.intervalleCles = 25;
        const QString c = dossier.filePath(QStringLiteral("bench.mp4"));
        const QString probleme = pelavorine::GenererVideo(c, v);
        if (!probleme.isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(probleme));
        return c;
    }();
    return chemin;
}

// libavcodec alone, as a program written for this one file would use it.
struct Direct {
    AVFormatContext* format = nullptr;
    AVCodecContext* decodeur = nullptr;
    AVPacket* paquet = av_packet_alloc();
    AVFrame* trame = av_frame_alloc();
    std::vector<int64_t> temps; // the frames' presentation times, in order

    Direct() {
        avformat_open_input(&format, QFile::encodeName(Video()).constData(), nullptr, nullptr);
        avformat_find_stream_info(format, nullptr);
        const AVCodec* codec = avcodec_find_decoder(format->streams[0]->codecpar->codec_id);
        decodeur = avcodec_alloc_context3(codec);
        avcodec_parameters_to_context(decodeur, format->streams[0]->codecpar);
        decodeur->thread_count = 1;
        avcodec_open2(decodeur, codec, nullptr);
        while (av_read_frame(format, paquet) >= 0) {
            temps.push_back(paquet->pts);
            av_packet_unref(paquet);
        }
        std::sort(temps.begin(), temps.end());
        Chercher(0);
    }
    ~Direct() {
        av_frame_free(&trame);
        av_packet_free(&paquet);
        avcodec_free_context(&decodeur);
        avformat_close_input(&format);
    }
    void Chercher(int64_t t) {
        av_seek_frame(format, 0, t, AVSEEK_FLAG_BACKWARD);
        avcodec_flush_buffers(decodeur);
    }
    // The next frame's time, or -1 at the end.
    int64_t Suivante() {
        for (;;) {
            if (avcodec_receive_frame(decodeur, trame) == 0) return trame->best_effort_timestamp;
            if (av_read_frame(format, paquet) < 0) return -1;
            avcodec_send_packet(decodeur, paquet);
            av_packet_unref(paquet);
        }
    }
};

// The same conversion as the player's, for the comparison with the frame shown.
struct Conversion {
    SwsContext* contexte = nullptr;
    std::vector<uint8_t> rgb;
    ~Conversion() { sws_freeContext(contexte); }
    void operator()(const AVFrame* f) {
        contexte = sws_getCachedContext(
            contexte, f->width, f->height, static_cast<AVPixelFormat>(f->format), f->width,
            f->height, AV_PIX_FMT_RGB32, SWS_FAST_BILINEAR, nullptr, nullptr, nullptr);
        const int pas = (f->width * 4 + 63) & ~63;
        rgb.resize(size_t(pas) * f->height);
        uint8_t* destination[4] = {rgb.data(), nullptr, nullptr, nullptr};
        const int pasDestination[4] = {pas, 0, 0, 0};
        sws_scale(contexte, f->data, f->linesize, 0, f->height, destination, pasDestination);
    }
};

void Decoder(benchmark::State& state, bool rgb) {
    Direct d;
    Conversion conversion;
    for (auto _ : state) {
        int64_t t = d.Suivante();
        if (t < 0) {
            state.PauseTiming();
            d.Chercher(0);
            state.ResumeTiming();
            t = d.Suivante();
        }
        if (rgb) conversion(d.trame);
        benchmark::DoNotOptimize(t);
    }
}
void DecodageSuivant(benchmark::State& state) {
    Decoder(state, false);
}
void DecodageSuivantRgb(benchmark::State& state) {
    Decoder(state, true);
}
BENCHMARK(DecodageSuivant)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(DecodageSuivantRgb)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void Avancer(benchmark::State& state, bool rgb) {
    pelavorine::LecteurVideo lecteur;
    lecteur.Ouvrir(Video());
    for (auto _ : state) {
        if (!lecteur.Suivante()) {
            state.PauseTiming();
            lecteur.Rembobiner();
            state.ResumeTiming();
            lecteur.Suivante();
        }
        if (rgb) benchmark::DoNotOptimize(lecteur.ImageCourante().octets.constData());
    }
    if (lecteur.NbImages() != kImages) state.SkipWithError("vidéo incomplète");
}
void Suivante(benchmark::State& state) {
    Avancer(state, false);
}
void SuivanteRgb(benchmark::State& state) {
    Avancer(state, true);
}
BENCHMARK(Suivante)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(SuivanteRgb)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void DecodageDepuisCle(benchmark::State& state) {
    Direct d;
    int cible = kImages - 1;
    for (auto _ : state) {
        if (--cible < 0) cible = kImages - 2;
        const int64_t t = d.temps[cible];
        d.Chercher(t);
        for (int64_t s = d.Suivante(); s >= 0 && s < t;)
            s = d.Suivante();
    }
}
BENCHMARK(DecodageDepuisCle)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void Reculer(benchmark::State& state, qint64 cache) {
    pelavorine::LecteurVideo lecteur;
    lecteur.Ouvrir(Video());
    lecteur.ChangerCapaciteCache(cache);
    lecteur.Image(kImages - 1);
    for (auto _ : state) {
        if (!lecteur.Precedente()) {
            state.PauseTiming();
            lecteur.Image(kImages - 1);
            state.ResumeTiming();
            lecteur.Precedente();
        }
        benchmark::DoNotOptimize(lecteur.ImageCourante().octets.constData());
    }
}
void Precedente(benchmark::State& state) {
    Reculer(state, qint64{48} << 20);
}
void PrecedenteCacheMinimal(benchmark::State& state) {
    Reculer(state, 0);
}
BENCHMARK(Precedente)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(PrecedenteCacheMinimal)->Unit(benchmark::kMicrosecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv) {
    Video();
    InitialiserEntrelace(argc, argv);
    RapportTemps rapport(true);
    benchmark::RunSpecifiedBenchmarks(&rapport);
    benchmark::Shutdown();
    const auto ratio = [&](const char* a, const char* b) {
        const double x = rapport.temps[a], y = rapport.temps[b];
        if (x > 0 && y > 0)
            std::printf("%s %.0f us / %s %.0f us (médianes) : rapport %.2f (budget 2)\n", a, x, b,
                        y, x / y);
    };
    ratio("Suivante", "DecodageSuivant");
    ratio("SuivanteRgb", "DecodageSuivantRgb");
    ratio("SuivanteRgb", "DecodageSuivant");
    ratio("Precedente", "DecodageDepuisCle");
    ratio("PrecedenteCacheMinimal", "DecodageDepuisCle");
    return 0;
}
