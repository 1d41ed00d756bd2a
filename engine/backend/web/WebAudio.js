// WebAudio.js: the page's sound: files read from the packaged file system, decoded once by the
// browser (Ogg Vorbis included), music looped from its buffer, effects as one-shot sources.
mergeInto(LibraryManager.library, {
  $QuenlarAudio: {
    ctx: null,
    voices: 16,
    buffers: {},       // path -> Promise of an AudioBuffer (null when it does not decode)
    music: null,       // {path, loop, buffer, source, startedAt, offset, paused, token}
    musicGain: null,
    effectsGain: null,
    limiter: null,     // between the two gains and the meter
    effectsVolume: 1,  // the volume new effects get is the engine's; this one is for the report
    effects: {},       // id -> {source, gain}
    nextEffect: 1,
    meter: null,       // everything heard passes through it, so tests can tell sound is made
    started: 0,        // effects that began to sound
    lastEffect: null,  // {path, gain} of the last one
    // What the test hook reports: the context, the music, the effects, the level heard now.
    report: function() {
      var a = QuenlarAudio;
      if (!a.ctx) return null;
      var m = a.music, samples = new Float32Array(a.meter.fftSize), sum = 0;
      a.meter.getFloatTimeDomainData(samples);
      for (var i = 0; i < samples.length; ++i) sum += samples[i] * samples[i];
      return {
        context: a.ctx.state,
        music: m ? {path: m.path, decoded: !!m.buffer, sounding: !!m.source, paused: m.paused}
                 : null,
        musicGain: a.musicGain.gain.value,
        effectsVolume: a.effectsVolume,
        effectsStarted: a.started,
        lastEffect: a.lastEffect,
        level: Math.sqrt(sum / samples.length),
      };
    },
    load: function(path) {
      var a = QuenlarAudio;
      if (!a.buffers[path]) {
        var bytes;
        try { bytes = FS.readFile(path); } catch (e) { bytes = null; }
        a.buffers[path] = bytes === null ? Promise.resolve(null) :
          a.ctx.decodeAudioData(bytes.slice().buffer).catch(function() {
            err('WebAudio: cannot decode "' + path + '"');
            return null;
          });
      }
      return a.buffers[path];
    },
    startMusic: function() {
      var a = QuenlarAudio, m = a.music;
      if (!m || !m.buffer || m.paused || m.source) return;
      var s = a.ctx.createBufferSource();
      s.buffer = m.buffer;
      s.loop = m.loop;
      s.connect(a.musicGain);
      s.onended = function() { if (m.source === s && !m.loop) { m.source = null; m.ended = true; } };
      s.start(0, m.offset % m.buffer.duration);
      m.source = s;
      m.startedAt = a.ctx.currentTime - m.offset;
    },
    stopMusicSource: function() {
      var m = QuenlarAudio.music;
      if (!m || !m.source) return;
      m.offset = QuenlarAudio.ctx.currentTime - m.startedAt;
      var s = m.source;
      m.source = null;
      s.stop();
      s.disconnect();
    },
  },

  quenlar_audio_open__deps: ['$QuenlarAudio'],
  quenlar_audio_open: function(voices) {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    var a = QuenlarAudio;
    // The page makes the context first thing (its first one starts the browser's sound
    // service, which takes a long moment) and hands it over here.
    a.ctx = Module['audioContext'] || new Context();
    a.voices = voices;
    a.meter = a.ctx.createAnalyser();
    a.meter.fftSize = 2048;
    a.meter.connect(a.ctx.destination);
    // As on the desktop, the sum of the music and every effect is limited before it is heard:
    // the page's output cuts whatever goes past full scale, as when a chain's pops and blasts
    // start together.
    a.limiter = a.ctx.createDynamicsCompressor();
    a.limiter.threshold.value = -3;
    a.limiter.knee.value = 0;
    a.limiter.ratio.value = 20;
    a.limiter.attack.value = 0.001;
    a.limiter.release.value = 0.15;
    a.limiter.connect(a.meter);
    a.musicGain = a.ctx.createGain();
    a.musicGain.connect(a.limiter);
    a.effectsGain = a.ctx.createGain();
    a.effectsGain.connect(a.limiter);
    // Browsers start a page's sound suspended until the person touches, clicks or types.
    var wake = function() {
      if (a.ctx.state !== 'suspended') return;
      a.ctx.resume();
    };
    ['touchend', 'mousedown', 'keydown'].forEach(function(type) {
      window.addEventListener(type, wake, true);
    });
    return 1;
  },

  quenlar_audio_preload__deps: ['$QuenlarAudio'],
  quenlar_audio_preload: function(path) {
    QuenlarAudio.load(UTF8ToString(path));
  },

  quenlar_audio_play_music__deps: ['$QuenlarAudio'],
  quenlar_audio_play_music: function(pathPtr, loop) {
    var a = QuenlarAudio, path = UTF8ToString(pathPtr);
    a.stopMusicSource();
    var m = {path: path, loop: !!loop, buffer: null, source: null, startedAt: 0, offset: 0,
             paused: false, ended: false};
    a.music = m;
    a.load(path).then(function(buffer) {
      if (a.music !== m || !buffer) return;
      m.buffer = buffer;
      a.startMusic();
    });
  },

  quenlar_audio_stop_music__deps: ['$QuenlarAudio'],
  quenlar_audio_stop_music: function() {
    QuenlarAudio.stopMusicSource();
    QuenlarAudio.music = null;
  },

  quenlar_audio_pause_music__deps: ['$QuenlarAudio'],
  quenlar_audio_pause_music: function(paused) {
    var a = QuenlarAudio, m = a.music;
    if (!m) return;
    if (paused) {
      a.stopMusicSource();
      m.paused = true;
    } else if (m.paused) {
      m.paused = false;
      a.startMusic();
    }
  },

  quenlar_audio_music_playing__deps: ['$QuenlarAudio'],
  quenlar_audio_music_playing: function() {
    var m = QuenlarAudio.music;
    return m && !m.paused && !m.ended ? 1 : 0;
  },

  quenlar_audio_music_volume__deps: ['$QuenlarAudio'],
  quenlar_audio_music_volume: function(gain) {
    QuenlarAudio.musicGain.gain.value = gain;
  },

  // An id, or -1 when the page is still silent (an effect would sound late) or every voice is
  // busy. An effect not yet decoded sounds as soon as it is.
  quenlar_audio_play_effect__deps: ['$QuenlarAudio'],
  quenlar_audio_play_effect: function(pathPtr, gain) {
    var a = QuenlarAudio;
    if (a.ctx.state !== 'running' || Object.keys(a.effects).length >= a.voices) return -1;
    var id = a.nextEffect++, path = UTF8ToString(pathPtr);
    var voice = {source: null, gain: a.ctx.createGain()};
    voice.gain.gain.value = gain;
    voice.gain.connect(a.effectsGain);
    a.effects[id] = voice;
    a.load(path).then(function(buffer) {
      if (a.effects[id] !== voice) return;
      if (!buffer) { delete a.effects[id]; return; }
      var s = a.ctx.createBufferSource();
      s.buffer = buffer;
      s.connect(voice.gain);
      s.onended = function() { voice.gain.disconnect(); delete a.effects[id]; };
      voice.source = s;
      s.start();
      a.started++;
      a.lastEffect = {path: path, gain: voice.gain.gain.value};
    });
    return id;
  },

  quenlar_audio_effects_volume__deps: ['$QuenlarAudio'],
  quenlar_audio_effects_volume: function(gain) {
    var a = QuenlarAudio;
    a.effectsVolume = gain;
    // As the desktop's mixer does: every playing effect takes the new volume.
    Object.keys(a.effects).forEach(function(id) { a.effects[id].gain.gain.value = gain; });
  },

  quenlar_audio_stop_effects__deps: ['$QuenlarAudio'],
  quenlar_audio_stop_effects: function() {
    var a = QuenlarAudio;
    Object.keys(a.effects).forEach(function(id) {
      var v = a.effects[id];
      if (v.source) v.source.stop();
      v.gain.disconnect();
    });
    a.effects = {};
  },
});
