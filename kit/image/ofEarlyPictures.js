// Linked before the game's code in a browser. Before the game starts, once the data
// package is in the file system, the browser decodes every JPEG file in it on its own
// threads, faster than stb_image does in WebAssembly (about 80 ms for the first frame's
// eleven pictures), while the game's code is made ready. The kit takes a picture's
// pixels when it loads a file of the same bytes (image/ofPictureDecoderWeb.cpp). JPEG
// only: with no transparency, the canvas hands the pixels back exactly as decoded.
Module['preRun'] = [].concat(Module['preRun'] || []);
Module['preRun'].push(function decodeEarlyPictures() {
  if (typeof createImageBitmap !== 'function')
    return;
  var pictures = [];
  Module['ofEarlyPictures'] = pictures;

  function jpegFiles(folder) {
    return FS.readdir(folder).filter(function (name) {
      return name !== '.' && name !== '..' && !(folder === '/' && (name === 'dev' || name === 'proc'));
    }).reduce(function (found, name) {
      var path = (folder === '/' ? '' : folder) + '/' + name;
      var mode = FS.stat(path).mode;
      if (FS.isDir(mode))
        return found.concat(jpegFiles(path));
      return FS.isFile(mode) && /\.jpe?g$/i.test(name) ? found.concat([path]) : found;
    }, []);
  }

  // A frame's size and the count of scans, with the limits of image/ofPictureDecoder.h:
  // a JPEG beyond them is left to the kit, which refuses it before anything decodes it.
  // Within a scan's data 0xFF is always followed by 0 or a restart marker.
  function withinLimits(bytes) {
    var scans = 0;
    for (var at = bytes.indexOf(0xFF); at >= 0 && at + 8 < bytes.length; at = bytes.indexOf(0xFF, at + 1)) {
      var marker = bytes[at + 1];
      if (marker === 0xDA && ++scans > 100)
        return false;
      if (marker >= 0xC0 && marker <= 0xCF && marker !== 0xC4 && marker !== 0xC8 && marker !== 0xCC) {
        var height = (bytes[at + 5] << 8) | bytes[at + 6], width = (bytes[at + 7] << 8) | bytes[at + 8];
        if (width > 16384 || height > 16384 || width * height > 64 * 1024 * 1024)
          return false;
      }
    }
    return true;
  }

  function decode(path) {
    var bytes = FS.readFile(path);
    if (!withinLimits(bytes))
      return Promise.resolve();
    var options = { colorSpaceConversion: 'none', premultiplyAlpha: 'none' };
    return createImageBitmap(new Blob([bytes], { type: 'image/jpeg' }), options).then(function (bitmap) {
      var canvas = document.createElement('canvas');
      canvas.width = bitmap.width;
      canvas.height = bitmap.height;
      var context = canvas.getContext('2d', { willReadFrequently: true });
      context.drawImage(bitmap, 0, 0);
      bitmap.close();
      var rgba = context.getImageData(0, 0, canvas.width, canvas.height).data;
      pictures.push({ bytes: bytes, width: canvas.width, height: canvas.height, rgba: rgba });
    }).catch(function () {});   // the kit's own decoder will say what is wrong with it
  }

  // The data package's own step before the start, which fills the file system, may come
  // after this one, so the files are looked for once all those steps have run.
  addRunDependency('ofEarlyPictures');
  Promise.resolve().then(function () {
    return Promise.all(jpegFiles('/').map(decode));
  }).catch(function () {}).then(function () {
    removeRunDependency('ofEarlyPictures');
  });
});
